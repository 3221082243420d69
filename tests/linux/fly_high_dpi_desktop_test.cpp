// The cockroach windows of the Linux edition on a 200 % desktop (QT_FONT_DPI=192, as the test
// command sets it for this program): windows of the frames drawn for 200 %, and steps twice as
// long, so that a cockroach is as large and as fast on the glass as on a 96-DPI desktop.
#include <gtest/gtest.h>

#include <vector>

#include "fly/heading_steps.h"
#include "fly/swarm.h"
#include "platform/application.h"
#include "platform/desktop.h"
#include "png/png_object.h"
#include "res/frame_table.h"
#include "tests/linux/fly_desktop_fixture.h"

namespace desktop_test {
namespace {

constexpr int kDesktopPixelsPerInch = 192;

class FlyHighDpiDesktopTest : public FlyDesktopFixture {
 protected:
  // The committed frame `name`, premultiplied: blue, green, red times alpha div 255, and alpha.
  static std::vector<Pixel> PremultipliedFrame(const std::string& name) {
    TPNGObject png;
    LoadPngFromFrameTable(png, name);
    std::vector<Pixel> pixels;
    for (int y = 0; y < png.Height(); ++y) {
      const uint8_t* rgb = png.ColorScanline(y);
      const uint8_t* alpha = png.AlphaScanline(y);
      for (int x = 0; x < png.Width(); ++x) {
        const unsigned a = alpha[x];
        pixels.push_back({static_cast<uint8_t>(rgb[3 * x + 2] * a / 255), static_cast<uint8_t>(rgb[3 * x + 1] * a / 255),
                          static_cast<uint8_t>(rgb[3 * x] * a / 255), static_cast<uint8_t>(a)});
      }
    }
    return pixels;
  }
};

TEST_F(FlyHighDpiDesktopTest, TheDesktopHasTwiceTheStandardResolution) {
  EXPECT_EQ(ScreenPixelsPerInch(), kDesktopPixelsPerInch);
}

// Until both sizes have shown: each window is of its frame's 200 % size and holds that frame
// of the 200 % set, pixel for pixel.
TEST_F(FlyHighDpiDesktopTest, ShowsTheFramesDrawnForTwoHundredPercent) {
  bool seenLarge = false, seenSmall = false;
  for (int made = 0; made < 40 && !(seenLarge && seenSmall); ++made) {
    FlyProbe* fly = StandingFly();
    const bool small = !fly->SizeSuffix().empty();
    const int size = small ? 160 : 180;
    int left = 0, top = 0, width = 0, height = 0;
    view.Geometry(XWindow(fly->Window()), left, top, width, height);
    EXPECT_EQ(width, size) << "cockroach " << made;
    EXPECT_EQ(height, size) << "cockroach " << made;
    const std::vector<Pixel> frame = PremultipliedFrame(fly->FrameName() + "_200");
    ASSERT_EQ(static_cast<int>(frame.size()), size * size);
    EXPECT_TRUE(view.Pixels(XWindow(fly->Window()), size, size) == frame)
        << "cockroach " << made << " shows other pixels";
    (small ? seenSmall : seenLarge) = true;
    fly::CloseAllFlies(*Application);
  }
  EXPECT_TRUE(seenLarge && seenSmall) << "forty cockroaches of one size only";
}

TEST_F(FlyHighDpiDesktopTest, EachTickStepsTwiceTheStandardStep) {
  FlyProbe* fly = StandingFly();
  for (int heading : {1, 4, 8, 12}) {
    fly->PlaceWalk(400, 300, heading, 50);
    fly->Tick();
    EXPECT_DOUBLE_EQ(fly->X(), 400 + 2 * fly::HeadingSteps[heading - 1].dx) << "heading " << heading;
    EXPECT_DOUBLE_EQ(fly->Y(), 300 + 2 * fly::HeadingSteps[heading - 1].dy) << "heading " << heading;
  }
}

}  // namespace
}  // namespace desktop_test
