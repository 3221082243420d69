#pragma once
// What a window holds on the X display, read back with `xwd -id` (a Unix program, which Wine
// starts like any other). Under Wine a layered window is a 32-bit ARGB X window holding exactly
// the premultiplied pixels that UpdateLayeredWindow was given.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wine_test {

struct WindowImage {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  // Four bytes per pixel, blue, green, red, alpha, rows from the top without padding.
  std::vector<uint8_t> bgra;

  const uint8_t* Pixel(int x, int y) const { return bgra.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// Reads `window`'s pixels from the X server. Raises std::runtime_error saying what failed.
WindowImage CaptureWindow(HWND window);

}  // namespace wine_test
