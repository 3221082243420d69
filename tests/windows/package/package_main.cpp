// The package tests take the installer and the folder of the shipped files as their arguments.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/windows/package/installation.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s [gtest options] PATH_OF_setup.exe FOLDER_OF_THE_SHIPPED_FILES\n", argv[0]);
    return 2;
  }
  package::SetPackagePaths(argv[1], argv[2]);
  return RUN_ALL_TESTS();
}
