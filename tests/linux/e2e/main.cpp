// The end-to-end cases run on the virtual desktop that the test command started
// (scripts/x-desktop.sh); every program they start shows its windows there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const char* state = std::getenv("SKIT_DESKTOP_STATE");
  std::ifstream displayFile(std::string(state != nullptr ? state : "") + "/display");
  std::string display;
  if (!(displayFile >> display)) {
    std::cerr << "No virtual desktop: SKIT_DESKTOP_STATE must name the state folder of scripts/x-desktop.sh\n";
    return 1;
  }
  setenv("DISPLAY", (":" + display).c_str(), 1);
  return RUN_ALL_TESTS();
}
