// The ten frames of a heading are one closed walking cycle: the body stays put while the
// legs and antennae move, and frame 10 leads into frame 1 as smoothly as any frame into the
// next.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "frame_set_image.h"

namespace {

struct Cycle {
  int heading;
  bool small;
  int pixelsPerInch;  // the set

  double Scale() const { return FrameId{heading, 1, small, pixelsPerInch}.Scale(); }
};

void PrintTo(const Cycle& cycle, std::ostream* out) {
  *out << "heading " << cycle.heading << (cycle.small ? " small" : " large") << " at "
       << cycle.pixelsPerInch << " DPI";
}

std::vector<Cycle> AllCycles(int pixelsPerInch = kStandardSetPixelsPerInch) {
  std::vector<Cycle> cycles;
  for (int heading = 1; heading <= kHeadings; ++heading)
    for (bool small : {false, true}) cycles.push_back({heading, small, pixelsPerInch});
  return cycles;
}

// Opaque pixels that become or stop being opaque from one frame to the next: a leg
// crossing the body's anti-aliased edge may tip a few. Counts along an edge grow with the
// scale of a set, counts over an area with its square, distances with the scale.
constexpr int kMaxBodyMaskChange = 12;
constexpr double kMaxBodyCentreMove = 1.0;
// A step that moves legs at all changes many pixels clearly.
constexpr int kClearChange = 64;  // alpha levels
constexpr int kMinClearlyChangedPixels = 20;
// Smoothness: the step from frame 10 to frame 1 lies within the range of the other nine
// steps (which vary themselves, legs slowing where they turn), give or take a fifth.
constexpr double kWrapStepTolerance = 0.2;

int BodyMaskChange(const FramePixels& a, const FramePixels& b) {
  int changed = 0;
  for (int y = 0; y < a.Size(); ++y)
    for (int x = 0; x < a.Size(); ++x) changed += a.Opaque(x, y) != b.Opaque(x, y);
  return changed;
}

// How much a step changes the picture: the summed alpha difference.
long StepSize(const FramePixels& a, const FramePixels& b) {
  long sum = 0;
  for (int y = 0; y < a.Size(); ++y)
    for (int x = 0; x < a.Size(); ++x) sum += std::abs(a.Alpha(x, y) - b.Alpha(x, y));
  return sum;
}

int ClearlyChangedPixels(const FramePixels& a, const FramePixels& b) {
  int count = 0;
  for (int y = 0; y < a.Size(); ++y)
    for (int x = 0; x < a.Size(); ++x)
      count += std::abs(a.Alpha(x, y) - b.Alpha(x, y)) >= kClearChange;
  return count;
}

class WalkingCycle : public testing::TestWithParam<Cycle> {
 protected:
  void SetUp() override {
    for (int frame = 1; frame <= kFramesPerCycle; ++frame) {
      frames_.push_back(
          FramePixels::Load({GetParam().heading, frame, GetParam().small, GetParam().pixelsPerInch}));
    }
  }
  // Frame number f (1..10) and the one shown after it, 10 wrapping to 1.
  const FramePixels& Frame(int f) const { return frames_[f - 1]; }
  const FramePixels& Next(int f) const { return frames_[f % kFramesPerCycle]; }

  std::vector<FramePixels> frames_;
};

TEST_P(WalkingCycle, BodyStaysInPlaceFromEachFrameToTheNext) {
  for (int f = 1; f <= kFramesPerCycle; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f) + " to the next");
    EXPECT_LE(BodyMaskChange(Frame(f), Next(f)), ScaledPixels(kMaxBodyMaskChange, GetParam().Scale()));
    const Vec2 a = Frame(f).BodyCentre(), b = Next(f).BodyCentre();
    EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), kMaxBodyCentreMove * GetParam().Scale());
  }
}

TEST_P(WalkingCycle, LegsMoveInEveryStep) {
  for (int f = 1; f <= kFramesPerCycle; ++f) {
    EXPECT_GE(ClearlyChangedPixels(Frame(f), Next(f)),
              ScaledPixels(kMinClearlyChangedPixels, GetParam().Scale() * GetParam().Scale()))
        << "frame " << f << " to the next";
  }
}

TEST_P(WalkingCycle, LastFrameLeadsIntoTheFirstLikeAnyOtherStep) {
  std::vector<long> steps;
  for (int f = 1; f < kFramesPerCycle; ++f) steps.push_back(StepSize(Frame(f), Next(f)));
  const auto [smallest, largest] = std::minmax_element(steps.begin(), steps.end());
  const double wrap = StepSize(Frame(kFramesPerCycle), Frame(1));
  EXPECT_GE(wrap, (1 - kWrapStepTolerance) * *smallest);
  EXPECT_LE(wrap, (1 + kWrapStepTolerance) * *largest);
}

std::string CycleName(const testing::TestParamInfo<Cycle>& info) {
  return "Heading" + std::to_string(info.param.heading) + (info.param.small ? "Small" : "Large");
}

INSTANTIATE_TEST_SUITE_P(AllHeadings, WalkingCycle, testing::ValuesIn(AllCycles()), CycleName);
INSTANTIATE_TEST_SUITE_P(AllHeadings150, WalkingCycle, testing::ValuesIn(AllCycles(144)), CycleName);
INSTANTIATE_TEST_SUITE_P(AllHeadings200, WalkingCycle, testing::ValuesIn(AllCycles(192)), CycleName);

}  // namespace
