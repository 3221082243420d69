// Which drawn frame set a screen gets, and how large its frames are there.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "fly/frame_set.h"

namespace {

struct SetChoiceCase {
  int pixelsPerInch;
  int drawnFor;            // the chosen set's resolution
  const char* nameSuffix;  // the chosen set's frame names end in this
  int large, small;        // frame sizes on this screen
};

class FrameSetChoiceTest : public testing::TestWithParam<SetChoiceCase> {};

TEST_P(FrameSetChoiceTest, PicksTheNearestSetAtOrAboveAndScalesTheFrames) {
  const SetChoiceCase& c = GetParam();
  const fly::DrawnFrameSet& set = fly::FrameSetFor(c.pixelsPerInch);
  EXPECT_EQ(set.pixelsPerInch, c.drawnFor);
  EXPECT_EQ(set.nameSuffix, c.nameSuffix);
  EXPECT_EQ(fly::ScaledLength(90, c.pixelsPerInch), c.large);
  EXPECT_EQ(fly::ScaledLength(80, c.pixelsPerInch), c.small);
  // From the drawn set's own size, the same size as from the standard one.
  EXPECT_EQ(fly::RescaledLength(fly::ScaledLength(90, set.pixelsPerInch), set.pixelsPerInch, c.pixelsPerInch),
            c.large);
}

INSTANTIATE_TEST_SUITE_P(
    Resolutions, FrameSetChoiceTest,
    testing::Values(SetChoiceCase{96, 96, "", 90, 80},            // the standard set, as drawn
                    SetChoiceCase{72, 96, "", 68, 60},            // below standard: shrunk from it
                    SetChoiceCase{97, 144, "_150", 91, 81},       // just above: from the next set up
                    SetChoiceCase{120, 144, "_150", 113, 100},    // 125 %: 112.5 rounds up
                    SetChoiceCase{144, 144, "_150", 135, 120},    // 150 %, as drawn
                    SetChoiceCase{168, 192, "_200", 158, 140},    // 175 %: 157.5 rounds up
                    SetChoiceCase{192, 192, "_200", 180, 160},    // 200 %, as drawn
                    SetChoiceCase{240, 192, "_200", 225, 200},    // 250 %: the largest set enlarged
                    SetChoiceCase{288, 192, "_200", 270, 240}),   // 300 %
    [](const testing::TestParamInfo<SetChoiceCase>& info) {
      return std::to_string(info.param.pixelsPerInch) + "Dpi";
    });

TEST(FrameSetChoice, NoResolutionBelowOnePixelPerInch) {
  for (int pixelsPerInch : {0, -96}) {
    try {
      fly::FrameSetFor(pixelsPerInch);
      ADD_FAILURE() << "no error for " << pixelsPerInch;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(std::to_string(pixelsPerInch)), std::string::npos) << error.what();
    }
  }
}

}  // namespace
