// The output device on waveOut: a thread of ours keeps a queue of buffers at the device and mixes
// the next one whenever the device hands one back. The clock is the device's own count of the
// frames it has played, against the place of the latest mix in what was queued.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>  // int32_t
#include <cstring>  // memset
#include <vector>

#include "platform/platform.h"  // outputDevice
#include "platform/sound.h"
#include "platform/mixer/sound_backend.h"  // the mixer

// Enough queued (190 ms) that a late mixer thread on a busy machine does not leave the device
// without sound; the clock does not depend on it.
static const int BUFFER_FRAMES = 1024;
static const int BUFFER_COUNT = 8;

static HWAVEOUT device = nullptr;
static int deviceRate = 44100;
static HANDLE bufferDone = nullptr;  // signalled by the device for every buffer it hands back
static HANDLE mixThread = nullptr;
static volatile LONG stopping = 0;
static CRITICAL_SECTION mixLock;
// Counted modulo 2^32 like the device's own sample count, which wraps after 27 hours of looping:
// only differences of the two are used, and they stay small.
static DWORD framesQueued = 0;     // frames handed to the device since it was opened
static DWORD lastMixQueuedAt = 0;  // where in them the latest mix begins
static WAVEHDR headers[BUFFER_COUNT];
static std::vector<short> samples;  // the buffers' memory, BUFFER_COUNT x BUFFER_FRAMES x 2

static void closeDevice();

static void mixInto(WAVEHDR* header) {
    EnterCriticalSection(&mixLock);
    lastMixQueuedAt = framesQueued;
    framesQueued += BUFFER_FRAMES;
    memset(header->lpData, 0, header->dwBufferLength);
    soundMixChannels(BUFFER_FRAMES, (short*)header->lpData);
    LeaveCriticalSection(&mixLock);
    waveOutWrite(device, header, sizeof *header);
}

// The done flags are looked at every few milliseconds as well: not every waveOut signals the
// event as soon as a buffer comes back.
static DWORD WINAPI runMixer(LPVOID) {
    while (!stopping) {
        WaitForSingleObject(bufferDone, 5);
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

static int openDevice(int mixRate) {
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
    InitializeCriticalSection(&mixLock);
    deviceRate = mixRate;
    framesQueued = 0;
    lastMixQueuedAt = 0;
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
        closeDevice();
        return 0;
    }
    return 1;
}

// The device plays what it was given before it is stopped: the clock it reports may run ahead of
// what is heard (under Wine by about 60 ms, the sound server's own buffer), so a song's last
// samples, noticed as played by that clock, could still be on their way. The queue is about
// 0.19 s; a device that stops handing buffers back is given twice that.
static void waitForQueuedBuffers() {
    DWORD limit = GetTickCount() + 2000u * BUFFER_COUNT * BUFFER_FRAMES / (DWORD)deviceRate;
    for (;;) {
        int queued = 0;
        for (const WAVEHDR& header : headers) queued += !(header.dwFlags & WHDR_DONE);
        if (!queued || (int)(GetTickCount() - limit) >= 0) return;
        Sleep(5);
    }
}

// After this the mixer has stopped and no callback of a stream runs any more.
static void closeDevice() {
    if (!device) return;
    InterlockedExchange(&stopping, 1);
    if (mixThread) {
        SetEvent(bufferDone);
        WaitForSingleObject(mixThread, INFINITE);
        CloseHandle(mixThread);
        mixThread = nullptr;
    }
    waitForQueuedBuffers();
    waveOutReset(device);
    for (WAVEHDR& header : headers) waveOutUnprepareHeader(device, &header, sizeof header);
    releaseDevice();
    DeleteCriticalSection(&mixLock);
}

static void lockDevice() {
    if (device) EnterCriticalSection(&mixLock);
}

static void unlockDevice() {
    if (device) LeaveCriticalSection(&mixLock);
}

// Read under the lock, so the latest mix is the one the streams last took part in.
static long framesSinceMix() {
    MMTIME played;
    played.wType = TIME_SAMPLES;
    if (waveOutGetPosition(device, &played, sizeof played) != MMSYSERR_NOERROR ||
        played.wType != TIME_SAMPLES)
        return 0;
    return (long)(int32_t)(played.u.sample - lastMixQueuedAt);
}

const SoundDeviceOps outputDevice = {openDevice, closeDevice, lockDevice, unlockDevice, framesSinceMix};
