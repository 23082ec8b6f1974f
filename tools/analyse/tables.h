// The three analysis tables of a song, one row per 40 ms frame, and the steps that fill them
// from mono PCM.
#pragma once
#include <vector>

constexpr int TABLE_FRAMES = 5289;  // the rows the show reads: 211.56 s
constexpr int SPECTRUM_BINS = 128;
constexpr int TABLE_COLUMNS = 4;    // columns of the envelope and level tables
constexpr int FRAMES_PER_SECOND = 25;

// Mono samples in -1..1 at one sample rate.
struct Pcm {
    std::vector<float> samples;
    int rate = 44100;
};

// Row-major tables: spectrum[frame * SPECTRUM_BINS + bin], envelope/level[frame * TABLE_COLUMNS + column].
struct AnalysisTables {
    int frames = 0;
    std::vector<float> spectrum;
    std::vector<float> envelope;
    std::vector<float> level;
};

// What the tool prints so a person can judge the tables.
struct TableStats {
    float binMeanMin, binMeanMax;  // the per-bin means over the song, least and greatest bin
    float spectrumPeak;
    int beatCount;                 // peaks of envelope column 0
    float beatPeakMin, beatPeakMax;
    float levelMean, levelPeak;    // level column 1
    int silentFrames;
};

int frameSamples(int rate);  // samples per 40 ms frame (1764 at 44100 Hz)
// A frame counts as silent when no sample in it reaches this; its spectrum and level rows are 0.
bool frameIsSilent(const Pcm& pcm, int frame);

// All three tables for `frames` rows; PCM shorter than that reads as silence.
AnalysisTables analysePcm(const Pcm& pcm, int frames);
TableStats tableStats(const AnalysisTables& tables);
// Frames whose envelope value in `column` is a local peak of at least `minimum`.
std::vector<int> envelopePeaks(const AnalysisTables& tables, int column, float minimum);
