// The device backend on waveOut: a thread of ours keeps a short queue of small buffers at the
// device and mixes the next one whenever the device hands one back. As with any pulled device,
// the clock is the first frame of the latest mix plus the device time since it was handed over.
#include <windows.h>
#include <mmsystem.h>

#include <cstring>  // memset
#include <vector>

#include "platform/sound.h"

// Small buffers keep the mixed position close to the one being heard.
static const int BUFFER_FRAMES = 441;
static const int BUFFER_COUNT = 3;

static HWAVEOUT device = nullptr;
static HANDLE bufferDone = nullptr;  // signalled by the device for every buffer it hands back
static HANDLE mixThread = nullptr;
static volatile LONG stopping = 0;
static CRITICAL_SECTION mixLock;
static int deviceRate = 0;
static LARGE_INTEGER lastMixCounter;  // when the last mix began
static LARGE_INTEGER counterFrequency;
static WAVEHDR headers[BUFFER_COUNT];
static std::vector<short> samples;  // the buffers' memory, BUFFER_COUNT x BUFFER_FRAMES x 2

static void mixInto(WAVEHDR* header) {
    EnterCriticalSection(&mixLock);
    QueryPerformanceCounter(&lastMixCounter);
    memset(header->lpData, 0, header->dwBufferLength);
    soundMixChannels(BUFFER_FRAMES, (short*)header->lpData);
    LeaveCriticalSection(&mixLock);
    waveOutWrite(device, header, sizeof *header);
}

static DWORD WINAPI runMixer(LPVOID) {
    while (!stopping) {
        WaitForSingleObject(bufferDone, 100);
        for (WAVEHDR& header : headers)
            if (!stopping && (header.dwFlags & WHDR_DONE)) mixInto(&header);
    }
    return 0;
}

static void releaseDevice() {
    if (bufferDone) CloseHandle(bufferDone);
    bufferDone = nullptr;
    if (device) waveOutClose(device);
    device = nullptr;
}

int soundDeviceOpen(int mixRate) {
    WAVEFORMATEX format;
    ZeroMemory(&format, sizeof format);
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = (DWORD)mixRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2 * sizeof(short);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    bufferDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!bufferDone) return 0;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, (DWORD_PTR)bufferDone, 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
        device = nullptr;
        releaseDevice();
        return 0;
    }
    deviceRate = mixRate;
    InitializeCriticalSection(&mixLock);
    QueryPerformanceFrequency(&counterFrequency);
    samples.assign((size_t)BUFFER_COUNT * BUFFER_FRAMES * 2, 0);
    for (int i = 0; i < BUFFER_COUNT; i++) {
        ZeroMemory(&headers[i], sizeof headers[i]);
        headers[i].lpData = (LPSTR)&samples[(size_t)i * BUFFER_FRAMES * 2];
        headers[i].dwBufferLength = BUFFER_FRAMES * 2 * sizeof(short);
        waveOutPrepareHeader(device, &headers[i], sizeof headers[i]);
        headers[i].dwFlags |= WHDR_DONE;  // free: the mixer fills it first
    }
    stopping = 0;
    for (WAVEHDR& header : headers) mixInto(&header);
    mixThread = CreateThread(nullptr, 0, runMixer, nullptr, 0, nullptr);
    if (!mixThread) {
        soundDeviceClose();
        return 0;
    }
    return 1;
}

// After this the mixer has stopped and no callback of a stream runs any more.
void soundDeviceClose() {
    if (!device) return;
    InterlockedExchange(&stopping, 1);
    if (mixThread) {
        SetEvent(bufferDone);
        WaitForSingleObject(mixThread, INFINITE);
        CloseHandle(mixThread);
        mixThread = nullptr;
    }
    waveOutReset(device);
    for (WAVEHDR& header : headers) waveOutUnprepareHeader(device, &header, sizeof header);
    releaseDevice();
    DeleteCriticalSection(&mixLock);
}

void soundDeviceLock() {
    if (device) EnterCriticalSection(&mixLock);
}

void soundDeviceUnlock() {
    if (device) LeaveCriticalSection(&mixLock);
}

// Read under the lock, so the counter is the one of the mix the streams last took part in.
long soundDeviceFramesSinceMix() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    double elapsed = (double)(now.QuadPart - lastMixCounter.QuadPart);
    return (long)(elapsed * deviceRate / (double)counterFrequency.QuadPart);
}
