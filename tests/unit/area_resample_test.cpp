// Resizing premultiplied frames with the area filter: small images with the expected result
// worked out by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "fly/area_resample.h"

namespace {

// Premultiplied blue, green, red, alpha.
struct Pixel {
  uint8_t b, g, r, a;
  bool operator==(const Pixel&) const = default;
};

void PrintTo(const Pixel& p, std::ostream* out) {
  *out << "BGRA(" << int(p.b) << "," << int(p.g) << "," << int(p.r) << "," << int(p.a) << ")";
}

constexpr Pixel kClear{0, 0, 0, 0};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kHalfWhite{128, 128, 128, 128};
constexpr Pixel kRed{0, 0, 255, 255};
constexpr Pixel kBlue{255, 0, 0, 255};
// Grey of level v, opaque.
constexpr Pixel Grey(uint8_t v) { return {v, v, v, 255}; }

// A bitmap as the resampler sees it: Width(), Height(), ScanLine(y).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  int Width() const { return width; }
  int Height() const { return height; }
  uint8_t* ScanLine(int y) const {
    return reinterpret_cast<uint8_t*>(const_cast<Pixel*>(&pixels[static_cast<size_t>(y) * width]));
  }
};

struct ResampleCase {
  const char* name;
  Image source;
  Image expected;
};

class AreaResampleTest : public testing::TestWithParam<ResampleCase> {};

TEST_P(AreaResampleTest, EachTargetPixelIsTheMeanOfTheAreaItCovers) {
  const ResampleCase& c = GetParam();
  Image target{c.expected.width, c.expected.height,
               std::vector<Pixel>(c.expected.pixels.size(), Pixel{1, 2, 3, 4})};
  fly::ResampleArea(c.source, target);
  EXPECT_EQ(target.pixels, c.expected.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AreaResampleTest,
    testing::Values(
        ResampleCase{"SameSizeCopies", {2, 1, {kRed, kHalfWhite}}, {2, 1, {kRed, kHalfWhite}}},
        ResampleCase{"TwoByTwoToOneIsTheMean",
                     {2, 2, {kRed, kBlue, kClear, kWhite}},
                     {1, 1, {Pixel{128, 64, 128, 191}}}},
        // White beside transparent: half-transparent white, not a darker grey. Averaging
        // straight colours would give grey 128 at alpha 128, i.e. 64 premultiplied.
        ResampleCase{"HalfTransparentEdgeDoesNotDarken", {2, 1, {kWhite, kClear}}, {1, 1, {kHalfWhite}}},
        // Three into two: each target pixel takes one whole source pixel and half of the middle.
        ResampleCase{"ThreeToTwoWeighsByOverlap",
                     {3, 1, {Grey(0), Grey(90), Grey(180)}},
                     {2, 1, {Grey(30), Grey(150)}}},
        ResampleCase{"ThreeToTwoDownwards",
                     {1, 3, {kClear, kWhite, kWhite}},
                     {1, 2, {Pixel{85, 85, 85, 85}, kWhite}}},
        ResampleCase{"UniformStaysUniformGoingDown",
                     {3, 3, std::vector<Pixel>(9, Pixel{40, 80, 120, 160})},
                     {2, 2, std::vector<Pixel>(4, Pixel{40, 80, 120, 160})}},
        ResampleCase{"UniformStaysUniformGoingUp",
                     {2, 2, std::vector<Pixel>(4, Pixel{40, 80, 120, 160})},
                     {3, 3, std::vector<Pixel>(9, Pixel{40, 80, 120, 160})}},
        // Enlarging two into three: the middle target pixel straddles both, the outer ones
        // copy theirs, so the edge stays sharp.
        ResampleCase{"TwoToThreeBlendsOnlyTheStraddlingPixel",
                     {2, 1, {kClear, Pixel{200, 200, 200, 200}}},
                     {3, 1, {kClear, Pixel{100, 100, 100, 100}, Pixel{200, 200, 200, 200}}}},
        ResampleCase{"ClearStaysClear",
                     {4, 4, std::vector<Pixel>(16, kClear)},
                     {3, 3, std::vector<Pixel>(9, kClear)}}),
    [](const testing::TestParamInfo<ResampleCase>& info) { return std::string(info.param.name); });

// Averages of premultiplied pixels stay premultiplied: no colour above its alpha, whatever the
// mix of colour and transparency, shrinking 135 to 113 as at 125 %.
TEST(AreaResample, NoColourExceedsItsAlpha) {
  Image source{135, 135, {}};
  for (int i = 0; i < 135 * 135; ++i) {
    const auto alpha = static_cast<uint8_t>((i * 37) % 256);
    const auto colour = static_cast<uint8_t>(alpha == 0 ? 0 : (i * 101) % (alpha + 1));
    source.pixels.push_back(Pixel{colour, static_cast<uint8_t>(alpha - colour / 2), alpha, alpha});
  }
  Image target{113, 113, std::vector<Pixel>(113 * 113)};
  fly::ResampleArea(source, target);
  for (const Pixel& p : target.pixels) {
    ASSERT_LE(p.b, p.a);
    ASSERT_LE(p.g, p.a);
    ASSERT_LE(p.r, p.a);
  }
}

TEST(AreaResample, EmptySizesAreRefusedWithTheSizes) {
  try {
    fly::TAreaResampler(90, 90, 0, 90);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("90x90 pixels to 0x90"), std::string::npos) << error.what();
  }
}

}  // namespace
