// Every colour type and bit depth the standard allows, with and without tRNS, plain and
// interlaced, through every filter type: the reader must give exactly the pixels the test
// wrote.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "png/png_object.h"
#include "png_test_writer.h"

using namespace pngtest;

namespace {

struct TFormat {
  uint8_t ColorType, BitDepth;
  bool WithTransparency;
};

std::string FormatName(const TFormat& format) {
  return "Type" + std::to_string(format.ColorType) + "Depth" +
         std::to_string(format.BitDepth) + (format.WithTransparency ? "Trns" : "");
}

void PrintTo(const TFormat& format, std::ostream* out) { *out << FormatName(format); }

uint16_t KeyNear(uint16_t sample, uint8_t bitDepth) {
  return bitDepth == 16 ? uint16_t(sample ^ 1) : sample;
}

// A tRNS that hits some pixels: the key is pixel 0's colour. At bit depth 16 pixel 1 differs
// from the key only in the low byte of each sample and must stay opaque; a reader comparing
// 8-bit reductions would make it transparent.
void AddTransparency(TSourceImage& image) {
  const unsigned channels = Channels(image.ColorType);
  TBytes key;
  if (image.ColorType == 3) {
    for (unsigned entry = 0; entry < image.Palette.size() / 3 / 2; ++entry) {
      key.push_back(uint8_t(entry * 37));  // alpha for the first half of the palette
    }
  } else {
    for (unsigned c = 0; c < channels; ++c) {
      image.Samples[channels + c] = KeyNear(image.Samples[c], image.BitDepth);
      key.push_back(uint8_t(image.Samples[c] >> 8));
      key.push_back(uint8_t(image.Samples[c]));
    }
  }
  image.Transparency = key;
}

TSourceImage MakeImage(const TFormat& format, bool interlaced, uint32_t seed) {
  TSourceImage image = RandomImage(13, 11, format.ColorType, format.BitDepth, seed);
  image.Interlaced = interlaced;
  if (format.WithTransparency) AddTransparency(image);
  return image;
}

// The colour and alpha planes as the row accessors give them, put together as RGBA; alpha is
// 255 where the image has no alpha plane.
TBytes FromScanlines(const TPNGObject& png) {
  TBytes rgba;
  for (int y = 0; y < png.Height(); ++y) {
    const uint8_t* color = png.ColorScanline(y);
    const uint8_t* alpha = png.HasAlphaPlane() ? png.AlphaScanline(y) : nullptr;
    for (int x = 0; x < png.Width(); ++x) {
      rgba.insert(rgba.end(), {color[3 * x], color[3 * x + 1], color[3 * x + 2],
                               alpha ? alpha[x] : uint8_t(255)});
    }
  }
  return rgba;
}

TBytes Opaque(TBytes rgba) {
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return rgba;
}

void ExpectDecodes(const TSourceImage& image, TFilter filter) {
  TPNGObject png;
  png.LoadFromBytes(EncodePng(image, filter).Bytes());
  EXPECT_EQ(png.Width(), int(image.Width));
  EXPECT_EQ(png.Height(), int(image.Height));
  EXPECT_EQ(png.Header().ColorType, image.ColorType);
  EXPECT_EQ(png.Header().BitDepth, image.BitDepth);
  EXPECT_EQ(png.Header().InterlaceMethod, image.Interlaced ? 1 : 0);
  EXPECT_EQ(png.HasAlphaPlane(), image.ColorType == 4 || image.ColorType == 6);
  const TBytes expected = ExpectedRGBA(image);
  EXPECT_EQ(png.ToRGBA8(), expected);
  EXPECT_EQ(FromScanlines(png), png.HasAlphaPlane() ? expected : Opaque(expected));
}

const TFormat kFormats[] = {
    {0, 1, false}, {0, 2, false}, {0, 4, false}, {0, 8, false}, {0, 16, false},
    {0, 1, true},  {0, 2, true},  {0, 4, true},  {0, 8, true},  {0, 16, true},
    {2, 8, false}, {2, 16, false}, {2, 8, true}, {2, 16, true},
    {3, 1, false}, {3, 2, false}, {3, 4, false}, {3, 8, false},
    {3, 1, true},  {3, 2, true},  {3, 4, true},  {3, 8, true},
    {4, 8, false}, {4, 16, false}, {6, 8, false}, {6, 16, false},
};

class PngFormat : public testing::TestWithParam<std::tuple<TFormat, bool>> {};

TEST_P(PngFormat, DecodesExactly) {
  const auto& [format, interlaced] = GetParam();
  ExpectDecodes(MakeImage(format, interlaced, 1), TFilter::Cycle);
}

INSTANTIATE_TEST_SUITE_P(AllFormats, PngFormat,
                         testing::Combine(testing::ValuesIn(kFormats), testing::Bool()),
                         [](const auto& info) {
                           return FormatName(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Adam7" : "");
                         });

// One format for each distance that Sub, Average and Paeth look back (1, 2, 3, 4, 6 and 8
// bytes), each row of the image under one filter type, so that a pass's first row (where the
// row above counts as zeros) meets every filter too.
const TFormat kFilterUnits[] = {{0, 2, false}, {0, 8, false}, {4, 8, false}, {2, 8, false},
                                {6, 8, false}, {2, 16, false}, {6, 16, false}};

const TFilter kFilters[] = {TFilter::None, TFilter::Sub, TFilter::Up, TFilter::Average,
                            TFilter::Paeth};

}  // namespace

namespace pngtest {
const char* const kFilterNames[] = {"None", "Sub", "Up", "Average", "Paeth"};
void PrintTo(TFilter filter, std::ostream* out) { *out << kFilterNames[int(filter)]; }
}  // namespace pngtest

namespace {

class PngFilter : public testing::TestWithParam<std::tuple<TFormat, TFilter, bool>> {};

TEST_P(PngFilter, UnfiltersExactly) {
  const auto& [format, filter, interlaced] = GetParam();
  ExpectDecodes(MakeImage(format, interlaced, 2), filter);
}

INSTANTIATE_TEST_SUITE_P(
    AllFilters, PngFilter,
    testing::Combine(testing::ValuesIn(kFilterUnits), testing::ValuesIn(kFilters),
                     testing::Bool()),
    [](const auto& info) {
      return FormatName(std::get<0>(info.param)) + kFilterNames[int(std::get<1>(info.param))] +
             (std::get<2>(info.param) ? "Adam7" : "");
    });

// Small interlaced images leave some of the seven passes empty; an empty pass has no rows
// and no filter type bytes in the data.
TEST(PngInterlace, SmallImagesWithEmptyPassesDecode) {
  for (uint32_t height = 1; height <= 9; ++height) {
    for (uint32_t width = 1; width <= 9; ++width) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
      TSourceImage image = RandomImage(width, height, 6, 8, width * 16 + height);
      image.Interlaced = true;
      ExpectDecodes(image, TFilter::Cycle);
    }
  }
}

}  // namespace
