#pragma once
// The sway desktop that scripts/x-desktop.sh started for the test run, as a Wayland client sees
// it: its socket, and a pointer the test moves.

#include <memory>
#include <string>

#include "tests/linux/wayland/virtual_pointer.h"

namespace wayland_test {

// The output's size, as the desktop script makes it by default.
constexpr int kScreenWidth = 1365;
constexpr int kScreenHeight = 768;

// The output's scale and size as the desktop script was given them (SKIT_OUTPUT_SCALE, 1 when
// unset; SKIT_SCREEN_GEOMETRY, the size above when unset), the size in whole logical pixels of
// that scale: the screen as the cockroaches see it.
int OutputScale();
int OutputWidth();
int OutputHeight();

// Points WAYLAND_DISPLAY at the desktop's sway (SKIT_DESKTOP_STATE), forces the cockroaches
// onto the layer shell (SKIT_DISPLAY=wayland) and makes the test's pointer. Raises
// std::runtime_error when there is no such desktop.
void UseSwayCompositor();

// The test's pointer on that compositor.
VirtualPointer& Pointer();

// The compositor's socket, as a path, for clients of the test's own.
const std::string& SwaySocket();

}  // namespace wayland_test
