#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "png/png_resource.h"
#include "tests/wine/box_watcher.h"
#include "tests/wine/fly_probe.h"
#include "tests/wine/message_loop.h"
#include "tests/wine/window_pixels.h"

namespace wine_test {
namespace {

// The frame as the system must receive it: each colour times alpha div 255, alpha kept, and a
// transparent pixel four zero bytes whatever colour the PNG stores in it.
std::vector<uint8_t> PremultipliedFrame(const std::string& frameName) {
  TPNGObject png;
  LoadPngFromResource(png, GetModuleHandleA(nullptr), frameName);
  std::vector<uint8_t> bgra;
  for (int y = 0; y < png.Height(); ++y) {
    const uint8_t* rgb = png.ColorScanline(y);
    const uint8_t* alpha = png.AlphaScanline(y);
    for (int x = 0; x < png.Width(); ++x) {
      const unsigned a = alpha[x];
      bgra.insert(bgra.end(), {static_cast<uint8_t>(rgb[3 * x + 2] * a / 255),
                               static_cast<uint8_t>(rgb[3 * x + 1] * a / 255),
                               static_cast<uint8_t>(rgb[3 * x] * a / 255), static_cast<uint8_t>(a)});
    }
  }
  return bgra;
}

// Counts the pixels that differ and says where the first one is.
testing::AssertionResult SamePixels(const WindowImage& image, const std::vector<uint8_t>& expected, int size) {
  if (image.width != size || image.height != size)
    return testing::AssertionFailure() << "window is " << image.width << "x" << image.height;
  int differing = 0;
  std::string first;
  for (size_t index = 0; index < expected.size(); index += 4) {
    if (std::equal(expected.begin() + index, expected.begin() + index + 4, image.bgra.begin() + index)) continue;
    if (differing++ == 0) {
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

using FramePixelsTest = ApplicationTest;

// Both sizes, each drawn right after a cockroach of the other size through the one shared
// bitmap: each window holds its own frame exactly, with no trace of the other size. Each window
// is read while it is the newest, on top of the others at the centre of the screen (under
// Wine, xwd sometimes reads a window lying under a newer layered window as 24-bit).
TEST_F(FramePixelsTest, FirstFrameReachesTheDisplayPremultipliedInEachSize) {
  std::set<std::string> sizesAfterTheOther;
  std::string previousSuffix = "none";
  for (int made = 0; made < 40 && sizesAfterTheOther.size() < 2; ++made) {
    auto* fly = new FlyProbe;
    fly->Timer()->SetEnabled(false);  // keeps the first frame in the window
    PumpFor(150);                     // lets the display catch up
    const std::string suffix = fly->SizeSuffix();
    ASSERT_TRUE(SamePixels(CaptureWindow(fly->Window()), PremultipliedFrame("1_1" + suffix), suffix.empty() ? 90 : 80))
        << "cockroach " << made << ", size suffix '" << suffix << "'";
    if (previousSuffix != "none" && suffix != previousSuffix) sizesAfterTheOther.insert(suffix);
    previousSuffix = suffix;
  }
  EXPECT_EQ(sizesAfterTheOther.size(), 2u) << "forty cockroaches without both changes of size";
}

TEST_F(FramePixelsTest, WalkingFrameReachesTheDisplay) {
  auto* fly = new FlyProbe;
  ASSERT_TRUE(PumpUntil([fly] { return fly->FrameName() != "1_1" + fly->SizeSuffix(); }, 10000));
  fly->Timer()->SetEnabled(false);
  PumpFor(300);
  EXPECT_TRUE(SamePixels(CaptureWindow(fly->Window()), PremultipliedFrame(fly->FrameName()),
                         fly->SizeSuffix().empty() ? 90 : 80));
}

// ---- A frame that cannot be loaded ---------------------------------------------------------

using MissingFrameTest = ApplicationTest;

TEST_F(MissingFrameTest, IsReportedOnceAndThatCockroachStopsWhileTheOthersWalkOn) {
  BoxWatcher boxes;
  auto* broken = new FlyProbe;
  auto* healthy = new FlyProbe;
  broken->ReplaceFramesWith("16_1");
  RECT before;
  GetWindowRect(healthy->Window(), &before);

  ASSERT_TRUE(PumpUntil([&] { return boxes.Count() > 0; }, 10000)) << "no error box";
  PumpFor(1500);  // time for the ticks that would fail again
  const std::vector<SeenBox> seen = boxes.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "The png image could not be loaded from the resource ID.");
  EXPECT_EQ(seen[0].caption, "Buzzwhirl");
  EXPECT_TRUE(seen[0].hasIcon) << "the default report shows the error icon";
  EXPECT_FALSE(broken->Timer()->Enabled()) << "the broken cockroach walks on";
  EXPECT_TRUE(IsWindowVisible(broken->Window()));

  const bool healthyMoved = PumpUntil(
      [&] {
        RECT now;
        GetWindowRect(healthy->Window(), &now);
        return now.left != before.left || now.top != before.top;
      },
      10000);
  EXPECT_TRUE(healthyMoved) << "the program did not go on";
}

}  // namespace
}  // namespace wine_test
