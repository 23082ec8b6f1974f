// The song tests' program: with --write-artefacts DIR it is the suite's setup entry and makes the
// song the tests share; otherwise it runs the tests.
#include <gtest/gtest.h>

#include <cstring>  // strcmp

#include "song_artefacts.h"

int main(int argc, char** argv) {
  if (argc == 3 && !std::strcmp(argv[1], "--write-artefacts")) return writeSongArtefacts(argv[2]) ? 0 : 1;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
