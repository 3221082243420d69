#pragma once
// A cockroach window's pixels against the frame it should show: the frame as the system must
// receive it, and comparisons with what the X display holds.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/windows/window_pixels.h"

namespace wine_test {

// The frame as the system must receive it: each colour times alpha div 255, alpha kept, and a
// transparent pixel four zero bytes whatever colour the PNG stores in it. Taken from the test
// program's own frame resources.
std::vector<uint8_t> PremultipliedFrame(const std::string& frameName);

// Counts the pixels that differ and says where the first one is.
testing::AssertionResult SamePixels(const WindowImage& image, const std::vector<uint8_t>& expected, int size);

// Reads the window until it holds `expected`, giving the last reading's verdict (or why it
// could not be read) once five seconds have passed: on a busy machine the display may lag
// behind the last draw.
testing::AssertionResult ShowsPixels(HWND window, const std::vector<uint8_t>& expected, int size);

}  // namespace wine_test
