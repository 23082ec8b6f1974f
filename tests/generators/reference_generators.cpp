// The generators built without optimisation, with their outputs on standard output: the
// reference the optimised library's generators must equal bit for bit.
#include <cstdio>

#include "generators/generator_outputs.h"

int main() {
    writeGeneratorOutputs(makeGeneratorOutputs(), stdout);
    return fflush(stdout) == 0 ? 0 : 1;
}
