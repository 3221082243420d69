/*
 * Builds the pixel bytes a window ought to hold from a PNG resource and checks captures of the
 * window against them. PremultipliedFrame makes the expected bytes, SamePixels judges one capture,
 * and ShowsPixels repeats capture and comparison while messages are handled. Both buffers hold
 * four bytes a pixel, row after row from the top with no padding, so one byte index serves for
 * both.
 */
#include "tests/windows/frame_pixels.h"

#include <algorithm>
#include <stdexcept>

#include "platform/win32/png_resource.h"
#include "tests/windows/message_loop.h"

namespace wine_test {

std::vector<uint8_t> PremultipliedFrame(const std::string& frameName) {
  TPNGObject png;
  LoadPngFromResource(png, GetModuleHandleA(nullptr), frameName);
  std::vector<uint8_t> bgra;
  for (int y = 0; y < png.Height(); ++y) {
    const uint8_t* rgb = png.ColorScanline(y);
    const uint8_t* alpha = png.AlphaScanline(y);
    for (int x = 0; x < png.Width(); ++x) {
      const unsigned a = alpha[x];
      // The three colour bytes change places, the third coming first. The division rounds down:
      // colour 200 at alpha 128 gives 25600 / 255 = 100.
      bgra.insert(bgra.end(), {static_cast<uint8_t>(rgb[3 * x + 2] * a / 255),
                               static_cast<uint8_t>(rgb[3 * x + 1] * a / 255),
                               static_cast<uint8_t>(rgb[3 * x] * a / 255), static_cast<uint8_t>(a)});
    }
  }
  return bgra;
}

testing::AssertionResult SamePixels(const WindowImage& image, const std::vector<uint8_t>& expected, int size) {
  if (image.width != size || image.height != size)
    return testing::AssertionFailure() << "window is " << image.width << "x" << image.height;
  int differing = 0;
  std::string first;
  for (size_t index = 0; index < expected.size(); index += 4) {
    if (std::equal(expected.begin() + index, expected.begin() + index + 4, image.bgra.begin() + index)) continue;
    if (differing++ == 0) {
      // With size 80, byte index 1300 is pixel 325, reported as (5,4).
      const size_t pixel = index / 4;
      auto bgra = [](const uint8_t* bytes) {
        return std::to_string(bytes[0]) + "," + std::to_string(bytes[1]) + "," + std::to_string(bytes[2]) + "," +
               std::to_string(bytes[3]);
      };
      first = "first at (" + std::to_string(pixel % size) + "," + std::to_string(pixel / size) + "): got BGRA " +
              bgra(image.bgra.data() + index) + ", expected " + bgra(expected.data() + index);
    }
  }
  if (differing == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differing << " pixels differ; " << first;
}

testing::AssertionResult ShowsPixels(HWND window, const std::vector<uint8_t>& expected, int size) {
  const uint64_t end = NowMilliseconds() + 5000;
  for (;;) {
    PumpFor(50);
    // A window just made may still be read as the 24-bit window it was before it was layered.
    testing::AssertionResult result = testing::AssertionFailure();
    try {
      result = SamePixels(CaptureWindow(window), expected, size);
    } catch (const std::runtime_error& error) {
      // A failed capture counts as a mismatch, so the loop tries again.
      result = testing::AssertionFailure() << error.what();
    }
    // Tested after the reading, so at least one reading is made.
    if (result || NowMilliseconds() >= end) return result;
  }
}

}  // namespace wine_test
