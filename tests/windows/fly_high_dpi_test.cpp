// Cockroaches on a high-DPI screen, run on a 144-DPI (150 %) and a 192-DPI (200 %) screen, and
// on a 120-DPI (125 %) one that no set is drawn for: windows of the frame set drawn for that
// screen (at 125 % the 150 % set resized), and steps, margins and pushes grown with it, so
// that a cockroach is as large and as fast on the glass as on a 96-DPI screen.
//   fly_high_dpi_wine_tests DPI   (the screen's resolution the test run was set up with)

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "fly/area_resample.h"
#include "fly/heading_steps.h"
#include "platform/desktop.h"
#include "tests/windows/fly_probe.h"
#include "tests/windows/frame_pixels.h"
#include "tests/windows/message_loop.h"

namespace wine_test {
namespace {

int gScreenPixelsPerInch = 0;  // from the command line

struct ScreenSet {
  int pixelsPerInch;
  const char* nameSuffix;  // of the frame set its frames come from
  int large, small;        // window sizes
};
constexpr ScreenSet kScreenSets[] = {{120, "_150", 113, 100}, {144, "_150", 135, 120}, {192, "_200", 180, 160}};

const ScreenSet& ThisScreen() {
  for (const ScreenSet& set : kScreenSets)
    if (set.pixelsPerInch == gScreenPixelsPerInch) return set;
  throw std::runtime_error("no frame set known for " + std::to_string(gScreenPixelsPerInch) + " DPI");
}

double Scale() { return gScreenPixelsPerInch / 96.0; }

int WindowSize(const FlyProbe& fly) { return fly.SizeSuffix().empty() ? ThisScreen().large : ThisScreen().small; }

// A frame of `size` pixels as premultiplied bytes, wrapped for the area filter.
struct FrameBytes {
  int size = 0;
  std::vector<uint8_t> bgra;
  int Width() const { return size; }
  int Height() const { return size; }
  uint8_t* ScanLine(int y) const { return const_cast<uint8_t*>(bgra.data()) + static_cast<size_t>(y) * size * 4; }
};

// What the window of the frame `name` must hold: the frame of the screen's set, resized to the
// window with the area filter where the set is drawn for another screen.
std::vector<uint8_t> ExpectedFrame(const std::string& name, int windowSize) {
  FrameBytes drawn;
  drawn.bgra = PremultipliedFrame(name + ThisScreen().nameSuffix);
  drawn.size = static_cast<int>(std::lround(std::sqrt(drawn.bgra.size() / 4.0)));
  if (drawn.size == windowSize) return drawn.bgra;
  FrameBytes resized{windowSize, std::vector<uint8_t>(static_cast<size_t>(windowSize) * windowSize * 4)};
  fly::ResampleArea(drawn, resized);
  return resized.bgra;
}

using HighDpiTest = ApplicationTest;

TEST_F(HighDpiTest, TheScreenHasTheResolutionTheRunWasSetUpWith) {
  EXPECT_EQ(ScreenPixelsPerInch(), gScreenPixelsPerInch);
}

// Forty cockroaches give both sizes; each shows the first frame of its set, pixel for pixel,
// in a window of that frame's size at the centre of the screen.
TEST_F(HighDpiTest, NewCockroachShowsTheFirstFrameOfTheSetDrawnForTheScreen) {
  std::string sizesSeen;
  for (int made = 0; made < 40 && sizesSeen.size() < 2; ++made) {
    auto* fly = new FlyProbe;
    fly->Timer()->SetEnabled(false);
    const int size = WindowSize(*fly);
    RECT bounds;
    GetWindowRect(WindowHandle(fly->Window()), &bounds);
    EXPECT_EQ(bounds.left, GetSystemMetrics(SM_CXSCREEN) / 2);
    EXPECT_EQ(bounds.top, GetSystemMetrics(SM_CYSCREEN) / 2);
    EXPECT_EQ(bounds.right - bounds.left, size);
    EXPECT_EQ(bounds.bottom - bounds.top, size);
    ASSERT_TRUE(ShowsPixels(WindowHandle(fly->Window()), ExpectedFrame("1_1" + fly->SizeSuffix(), size), size))
        << "cockroach " << made << ", size suffix '" << fly->SizeSuffix() << "'";
    const char sizeSeen = fly->SizeSuffix().empty() ? 'L' : 'S';
    if (sizesSeen.find(sizeSeen) == std::string::npos) sizesSeen += sizeSeen;
  }
  EXPECT_EQ(sizesSeen.size(), 2u) << "forty cockroaches of one size only";
}

TEST_F(HighDpiTest, WalkingFrameComesFromTheSetDrawnForTheScreen) {
  auto* fly = new FlyProbe;
  ASSERT_TRUE(PumpUntil([fly] { return fly->FrameName() != "1_1" + fly->SizeSuffix(); }, 10000));
  fly->Timer()->SetEnabled(false);
  EXPECT_TRUE(
      ShowsPixels(WindowHandle(fly->Window()), ExpectedFrame(fly->FrameName(), WindowSize(*fly)), WindowSize(*fly)));
}

TEST_F(HighDpiTest, EachTickStepsByTheHeadingsStepScaledWithTheScreen) {
  for (int heading = 1; heading <= fly::kHeadingCount; ++heading) {
    auto* fly = new FlyProbe;
    fly->Timer()->SetEnabled(false);
    fly->PlaceWalk(500, 300, heading, 50);
    fly->Tick();
    const fly::HeadingStep& step = fly::HeadingSteps[heading - 1];
    EXPECT_NEAR(fly->X(), 500 + step.dx * Scale(), 1e-9) << "heading " << heading;
    EXPECT_NEAR(fly->Y(), 300 + step.dy * Scale(), 1e-9) << "heading " << heading;
    RECT bounds;
    GetWindowRect(WindowHandle(fly->Window()), &bounds);
    EXPECT_EQ(bounds.left, 500);
    EXPECT_EQ(bounds.top, 300);
  }
}

// A work area of 600 x 400 that starts at (100, 50); the cases' places are measured from its
// top-left corner, as the bounds are. At 144 DPI a cockroach may stand out by 30 pixels left and
// top, must keep 105 inside right and bottom, and is pushed back by 4.5; at 192 DPI by 40, 140
// and 6; at 120 DPI by 25, 87.5 and 3.75.
constexpr int kAreaLeft = 100;
constexpr int kAreaTop = 50;

struct EdgeCase {
  const char* edge;
  int pixelsPerInch;
  double x, y;
  int heading;
  double expectedX, expectedY;
  bool pushedBack;
};

class HighDpiEdgeTest : public ApplicationTest, public testing::WithParamInterface<EdgeCase> {
 protected:
  void SetUp() override {
    if (GetParam().pixelsPerInch != gScreenPixelsPerInch) GTEST_SKIP() << "a case for another screen";
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &FSavedArea, 0));
    RECT area{kAreaLeft, kAreaTop, kAreaLeft + 600, kAreaTop + 400};
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &area, 0));
    FRestore = true;
  }
  void TearDown() override {
    if (FRestore) SystemParametersInfoA(SPI_SETWORKAREA, 0, &FSavedArea, 0);
  }

 private:
  RECT FSavedArea{};
  bool FRestore = false;
};

TEST_P(HighDpiEdgeTest, AStepOverTheScaledMarginIsPushedBackByTheScaledPush) {
  const EdgeCase& c = GetParam();
  auto* fly = new FlyProbe;
  StepOnceFrom(*fly, kAreaLeft + c.x, kAreaTop + c.y, c.heading);
  EXPECT_NEAR(fly->X(), kAreaLeft + c.expectedX, 1e-9);
  EXPECT_NEAR(fly->Y(), kAreaTop + c.expectedY, 1e-9);
  if (c.pushedBack)
    EXPECT_LE(fly->StepsLeft(), 109) << "no new run";
  else
    EXPECT_EQ(fly->StepsLeft(), kStepsBeyondAnyPlan - 1) << "the step was not drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, HighDpiEdgeTest,
    testing::Values(EdgeCase{"Left120", 120, -22, 200, 8, -21.375, 200.125, true},
                    EdgeCase{"Bottom120", 120, 300, 310.5, 4, 300.375, 309.25, true},
                    EdgeCase{"Left144", 144, -27, 200, 8, -26.25, 200.15, true},
                    EdgeCase{"Top144", 144, 300, -28, 12, 300, -26.5, true},
                    EdgeCase{"Right144", 144, 492, 200, 1, 490.8, 200.15, true},
                    EdgeCase{"Bottom144", 144, 300, 293, 4, 300.45, 291.5, true},
                    EdgeCase{"InsideRight144", 144, 491, 200, 1, 494.3, 200.15, false},
                    EdgeCase{"InsideBottom144", 144, 300, 292, 4, 300.45, 295, false},
                    EdgeCase{"Left192", 192, -36, 200, 8, -35, 200.2, true},
                    EdgeCase{"Top192", 192, 300, -37, 12, 300, -35, true},
                    EdgeCase{"Right192", 192, 456, 200, 1, 454.4, 200.2, true},
                    EdgeCase{"Bottom192", 192, 300, 257, 4, 300.6, 255, true},
                    EdgeCase{"InsideRight192", 192, 455, 200, 1, 459.4, 200.2, false},
                    EdgeCase{"InsideBottom192", 192, 300, 256, 4, 300.6, 260, false}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.edge); });

}  // namespace
}  // namespace wine_test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2 || std::atoi(argv[1]) <= 0) {
    std::fprintf(stderr, "usage: fly_high_dpi_wine_tests DPI\n");
    return 2;
  }
  wine_test::gScreenPixelsPerInch = std::atoi(argv[1]);
  return RUN_ALL_TESTS();
}
