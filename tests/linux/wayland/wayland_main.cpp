// The Wayland tests run in the sway desktop that the test command started
// (scripts/x-desktop.sh --desktop sway): Qt on its Xwayland, as the program runs, the
// cockroaches forced onto the layer shell, and a virtual pointer of the test's own, made
// before the program connects so that the seat has a pointer from the start.
#include <gtest/gtest.h>

#include <iostream>

#include "platform/application.h"
#include "tests/linux/virtual_display.h"
#include "tests/linux/wayland/sway_desktop.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!UseVirtualDesktop()) return 1;
  try {
    wayland_test::UseSwayCompositor();
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  TApplication application;
  application.SetTitle("Buzzwhirl");
  return RUN_ALL_TESTS();
}
