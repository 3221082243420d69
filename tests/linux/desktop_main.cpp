// The desktop tests run on the virtual desktop that the test command started, with one
// application object for the whole run, as the program has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const char* state = std::getenv("SKIT_DESKTOP_STATE");
  std::ifstream displayFile(std::string(state != nullptr ? state : "") + "/display");
  std::string display;
  if (!(displayFile >> display)) {
    std::cerr << "No virtual desktop: SKIT_DESKTOP_STATE must name the state folder of scripts/x-desktop.sh\n";
    return 1;
  }
  setenv("DISPLAY", (":" + display).c_str(), 1);
  TApplication application;
  application.SetTitle("Buzzwhirl");
  return RUN_ALL_TESTS();
}
