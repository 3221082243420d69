#pragma once
// What the user sees of the test's desktop, captured the way that desktop allows
// (scripts/x-desktop.sh screenshot: the X server's screen, or grim on a Wayland compositor,
// whose screen the X server of its Xwayland does not hold).

#include <vector>

#include "tests/linux/desktop_view.h"

namespace desktop_test {

// The screen's pixels in the rectangle (alpha undefined), row by row.
std::vector<Pixel> CaptureScreen(int left, int top, int width, int height);

}  // namespace desktop_test
