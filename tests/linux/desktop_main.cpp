// The desktop tests run on the virtual desktop that the test command started, with one
// application object for the whole run, as the program has.
#include <gtest/gtest.h>

#include "platform/application.h"
#include "tests/linux/virtual_display.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!UseVirtualDesktop()) return 1;
  TApplication application;
  application.SetTitle("Buzzwhirl");
  return RUN_ALL_TESTS();
}
