// Everything the start-up and per-frame generators make, as flat named runs of 32-bit words:
// the city, the tendril cloud, the pod at three growths and a few trail walks, made in this
// order from the random generator's state at the call. Built twice, into the test program and
// into a helper compiled without optimisation, so the two can be compared bit for bit.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct GeneratorOutput {
    std::string name;
    std::vector<uint32_t> words;  // floats by their bits, ints as they are
};

std::vector<GeneratorOutput> makeGeneratorOutputs();

// A run is its name's length, the name, the word count and the words.
void writeGeneratorOutputs(const std::vector<GeneratorOutput>& outputs, FILE* out);
// False on a short or malformed stream.
bool readGeneratorOutputs(FILE* in, std::vector<GeneratorOutput>* outputs);
