// What each committed frame shows, measured from its pixels: a cockroach centred in its box,
// facing its heading, with a shadow to the lower right and clear corners. The sets drawn for
// high-DPI screens are checked alike, every length and area of the checks scaled with the set.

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

// Length of the body's outline in the standard set, in pixels: an ellipse of about 46 by 22.
constexpr double kBodyOutline = 110;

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
  const int block = ScaledPixels(kCornerBlock, GetParam().Scale());
  const int last = pixels_.Size() - block;
  for (int cornerY : {0, last}) {
    for (int cornerX : {0, last}) {
      for (int y = cornerY; y < cornerY + block; ++y)
        for (int x = cornerX; x < cornerX + block; ++x)
          EXPECT_EQ(pixels_.Alpha(x, y), 0) << "at " << x << "," << y;
    }
  }
}

TEST_P(FramePicture, OpaqueAndPartlyTransparentCountsFitTheVariant) {
  const VariantLimits& limits = GetParam().small ? kSmall : kLarge;
  // Opaque pixels fill the body, an area, less its one-pixel anti-aliased rim, which grows only
  // with the length: drawn larger, the rim is a smaller share and the body more of it opaque.
  // Partly transparent pixels are partly area too (shadow, the see-through legs) and partly
  // the rims of all outlines: they lie between a length and an area.
  const double scale = GetParam().Scale();
  const int opaque = pixels_.CountOpaque();
  const int partial = pixels_.CountPartlyTransparent();
  const double rimTurnedOpaque = kBodyOutline / 2 * (1 - 1 / scale);
  EXPECT_GE(opaque, ScaledPixels(limits.minOpaque, scale * scale));
  EXPECT_LE(opaque, ScaledPixels(limits.maxOpaque + rimTurnedOpaque, scale * scale));
  EXPECT_GE(partial, ScaledPixels(limits.minPartial, scale));
  EXPECT_LE(partial, ScaledPixels(limits.maxPartial, scale * scale));
}

TEST_P(FramePicture, BodyIsCentredInTheBox) {
  const Vec2 centre = pixels_.BodyCentre();
  const double boxCentre = pixels_.Size() / 2.0;
  EXPECT_LE(std::hypot(centre.x - boxCentre, centre.y - boxCentre), kMaxCentreOffset * GetParam().Scale())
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

std::string FrameTestName(const testing::TestParamInfo<FrameId>& info) { return info.param.Name(); }

INSTANTIATE_TEST_SUITE_P(AllFrames, FramePicture, testing::ValuesIn(AllFrameIds()),
                         FrameTestName);
INSTANTIATE_TEST_SUITE_P(AllFrames150, FramePicture, testing::ValuesIn(AllFrameIds(144)), FrameTestName);
INSTANTIATE_TEST_SUITE_P(AllFrames200, FramePicture, testing::ValuesIn(AllFrameIds(192)), FrameTestName);

}  // namespace
