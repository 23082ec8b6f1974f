// tvl02-analyse --mp3 SONG.mp3 --out TABLES.cpp --plot PLOT.png
// Decodes the song as the viewer hears it and writes the spectrum, envelope and level tables the
// show is built with, a plot of them, and their statistics on standard output.
#include <cstdio>
#include <cstring>  // strcmp
#include <string>

#include "mp3_decode.h"
#include "plot.h"
#include "table_source.h"
#include "tables.h"

// Returns the exit code 1, so that main can print the message and leave in one statement; wrong
// usage exits with 2 instead.
static int fail(const std::string& message) {
    fprintf(stderr, "tvl02-analyse: %s\n", message.c_str());
    return 1;
}

static void printStats(const AnalysisTables& tables) {
    TableStats s = tableStats(tables);
    printf("spectrum: bin means %.3f .. %.3f (min/max over bins), peak %.2f, %d all-zero rows\n", s.binMeanMin,
           s.binMeanMax, s.spectrumPeak, s.silentFrames);
    printf("envelope column 0: %d beats, peaks %.3f .. %.3f\n", s.beatCount, s.beatPeakMin, s.beatPeakMax);
    TrailShares trails = trailShares(tables);
    printf("level column 1: mean %.3f, peak %.3f; above 0.39 in %.1f%% of Scene A (1 .. 10), above 0.64 in %.1f%% of Scene B "
           "(15.5 .. 31)\n",
           s.levelMean, s.levelPeak, 100.0 * trails.sceneA, 100.0 * trails.sceneB);
}

int main(int argc, char** argv) {
    std::string mp3Path, outPath, plotPath;
    // Seven arguments are the program name and three option and value pairs, which may come in any
    // order. An option given twice leaves another path empty, which the check after the loop
    // catches.
    bool usage = argc != 7;
    for (int i = 1; i + 1 < argc && !usage; i += 2) {
        if (!strcmp(argv[i], "--mp3")) mp3Path = argv[i + 1];
        else if (!strcmp(argv[i], "--out")) outPath = argv[i + 1];
        else if (!strcmp(argv[i], "--plot")) plotPath = argv[i + 1];
        else usage = true;
    }
    if (usage || mp3Path.empty() || outPath.empty() || plotPath.empty()) {
        fprintf(stderr, "usage: tvl02-analyse --mp3 SONG.mp3 --out TABLES.cpp --plot PLOT.png\n");
        return 2;
    }
    Pcm pcm;
    std::string error;
    if (!decodeMp3(mp3Path, pcm, error)) return fail(mp3Path + ": " + error);
    // The tables cover a fixed number of frames whatever the song's length. The cast comes first
    // so the product is formed in size_t, not int.
    size_t wanted = (size_t)TABLE_FRAMES * frameSamples(pcm.rate);
    printf("decoded %zu samples at %d Hz (%.3f s); the tables cover %zu\n", pcm.samples.size(), pcm.rate,
           (double)pcm.samples.size() / pcm.rate, wanted);
    // A short song is only a warning and the run goes on; an undecodable one has already ended it.
    if (pcm.samples.size() < wanted)
        fprintf(stderr, "tvl02-analyse: warning: the song is %zu samples short; the rest reads as silence\n",
                wanted - pcm.samples.size());

    AnalysisTables tables = analysePcm(pcm, TABLE_FRAMES);
    // The table source is written before the plot, so when the plot fails the exit code is 1 but
    // the tables are already on disk.
    if (!writeTableSource(outPath, tables, error)) return fail(error);
    if (!writePlot(plotPath, tables, error)) return fail(error);
    printStats(tables);
    return 0;
}
