// What each committed frame shows, measured from its pixels: a cockroach centred in its box,
// facing its heading, with a shadow to the lower right and clear corners.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame_set_image.h"

namespace {

struct VariantLimits {
  // "About 800 opaque, 1,800 to 2,000 partly transparent" for the large frames and "575 to 600,
  // 1,100 to 1,200" for the small: an eighth either way, as the pixel count of an outline
  // changes with the angle it is drawn at.
  int minOpaque, maxOpaque, minPartial, maxPartial;
};

constexpr VariantLimits kLarge{700, 900, 1600, 2200};
constexpr VariantLimits kSmall{520, 660, 1000, 1350};

constexpr int kCornerBlock = 5;
constexpr double kMaxCentreOffset = 2.0;
constexpr double kMaxFacingError = 3.0;
constexpr int kMaxShadowAlpha = 135;  // "alpha up to about 130"
// The shadow falls 5 right and 7 down, i.e. 54.5 degrees below due right.
constexpr double kShadowDirection = 54.5;
constexpr double kMaxShadowDirectionError = 25.0;

double ExpectedFacing(int heading) { return (heading - 1) * 24.0 + 5.0; }

class FramePicture : public testing::TestWithParam<FrameId> {
 protected:
  void SetUp() override { pixels_ = FramePixels::Load(GetParam()); }
  FramePixels pixels_;
};

TEST_P(FramePicture, CornerBlocksAreFullyTransparent) {
  const int last = pixels_.Size() - kCornerBlock;
  for (int cornerY : {0, last}) {
    for (int cornerX : {0, last}) {
      for (int y = cornerY; y < cornerY + kCornerBlock; ++y)
        for (int x = cornerX; x < cornerX + kCornerBlock; ++x)
          EXPECT_EQ(pixels_.Alpha(x, y), 0) << "at " << x << "," << y;
    }
  }
}

TEST_P(FramePicture, OpaqueAndPartlyTransparentCountsFitTheVariant) {
  const VariantLimits& limits = GetParam().small ? kSmall : kLarge;
  const int opaque = pixels_.CountOpaque();
  const int partial = pixels_.CountPartlyTransparent();
  EXPECT_GE(opaque, limits.minOpaque);
  EXPECT_LE(opaque, limits.maxOpaque);
  EXPECT_GE(partial, limits.minPartial);
  EXPECT_LE(partial, limits.maxPartial);
}

TEST_P(FramePicture, BodyIsCentredInTheBox) {
  const Vec2 centre = pixels_.BodyCentre();
  const double boxCentre = pixels_.Size() / 2.0;
  EXPECT_LE(std::hypot(centre.x - boxCentre, centre.y - boxCentre), kMaxCentreOffset)
      << "body centre " << centre.x << "," << centre.y;
}

TEST_P(FramePicture, HeadPointsInTheHeadingsDirection) {
  const double facing = pixels_.FacingDegrees();
  EXPECT_LE(std::abs(AngleDifference(facing, ExpectedFacing(GetParam().heading))),
            kMaxFacingError)
      << "faces " << facing;
}

TEST_P(FramePicture, ShadowFallsToTheLowerRightAtMostHalfDark) {
  const Vec2 body = pixels_.BodyCentre();
  double sumX = 0, sumY = 0;
  int count = 0, darkest = 0;
  for (int y = 0; y < pixels_.Size(); ++y) {
    for (int x = 0; x < pixels_.Size(); ++x) {
      if (!pixels_.ShadowOnly(x, y)) continue;
      sumX += x + 0.5;
      sumY += y + 0.5;
      ++count;
      darkest = std::max<int>(darkest, pixels_.Alpha(x, y));
    }
  }
  ASSERT_GT(count, 0) << "no shadow";
  EXPECT_LE(darkest, kMaxShadowAlpha);
  const double dx = sumX / count - body.x, dy = sumY / count - body.y;
  const double direction = std::atan2(dy, dx) * 180 / M_PI;
  EXPECT_LE(std::abs(AngleDifference(direction, kShadowDirection)), kMaxShadowDirectionError)
      << "shadow lies at " << direction << " degrees from the body";
}

std::string FrameTestName(const testing::TestParamInfo<FrameId>& info) {
  return std::to_string(info.param.heading) + "_" + std::to_string(info.param.frame) +
         (info.param.small ? "SML" : "");
}

INSTANTIATE_TEST_SUITE_P(AllFrames, FramePicture, testing::ValuesIn(AllFrameIds()),
                         FrameTestName);

}  // namespace
