// The end-to-end tests take the program under test as their one argument.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/windows/e2e/skitterling_process.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [gtest options] PATH_OF_Skitterling.exe\n", argv[0]);
    return 2;
  }
  e2e::SetProgramPath(argv[1]);
  return RUN_ALL_TESTS();
}
