// An output's scale: the conversions between its pixels and the compositor's logical pixels.
#include <gtest/gtest.h>

#include "platform/wayland/output_scale.h"

namespace {

struct ScaleCase {
  int units;
  int pixelStep;    // pixels that make whole logical pixels
  int ceiling;      // what wl_output says of it
  int padded135;    // a 135-pixel frame padded
  int pixels910;    // 910 logical pixels in pixels
  int logicalDown;  // of pixel 100, and of -1
  int logicalUp;    // of pixel 100
};

class OutputScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(OutputScaleTest, ConvertsBetweenPixelsAndLogicalPixels) {
  const ScaleCase& c = GetParam();
  const TOutputScale scale = TOutputScale::FromUnits(c.units);
  EXPECT_EQ(scale.PixelStep(), c.pixelStep);
  EXPECT_EQ(scale.Ceiling(), c.ceiling);
  EXPECT_EQ(scale.Padded(135), c.padded135);
  EXPECT_EQ(scale.Pixels(910), c.pixels910);
  EXPECT_EQ(scale.LogicalDown(100), c.logicalDown);
  EXPECT_EQ(scale.LogicalUp(100), c.logicalUp);
  // A padded length is whole logical pixels, which give it back exactly.
  EXPECT_EQ(scale.Pixels(scale.LogicalDown(c.padded135)), c.padded135);
  // The pixel left of the output belongs to the logical pixel left of it.
  EXPECT_EQ(scale.LogicalDown(-1), -1);
}

INSTANTIATE_TEST_SUITE_P(Scales, OutputScaleTest,
                         testing::Values(ScaleCase{120, 1, 1, 135, 910, 100, 100},  // 100 %
                                         ScaleCase{150, 5, 2, 135, 1138, 80, 80},   // 125 %
                                         ScaleCase{180, 3, 2, 135, 1365, 66, 67},   // 150 %
                                         ScaleCase{210, 7, 2, 140, 1593, 57, 58},   // 175 %
                                         ScaleCase{240, 2, 2, 136, 1820, 50, 50},   // 200 %
                                         ScaleCase{360, 3, 3, 135, 2730, 33, 34}),  // 300 %
                         [](const testing::TestParamInfo<ScaleCase>& info) { return std::to_string(info.param.units); });

TEST(OutputScale, BelowOneIsOne) {
  EXPECT_EQ(TOutputScale::FromUnits(0), TOutputScale::Whole(1));
  EXPECT_EQ(TOutputScale::FromUnits(90).Units(), 120);
  EXPECT_TRUE(TOutputScale::Whole(2).IsWhole());
  EXPECT_FALSE(TOutputScale::FromUnits(180).IsWhole());
}

}  // namespace
