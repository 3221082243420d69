// The end-to-end cases run on the virtual desktop that the test command started
// (scripts/x-desktop.sh); every program they start shows its windows there.
#include <gtest/gtest.h>

#include "tests/linux/virtual_display.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  if (!UseVirtualDesktop()) return 1;
  return RUN_ALL_TESTS();
}
