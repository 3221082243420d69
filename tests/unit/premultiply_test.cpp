/*
 * Checks how the colour bytes of 32-bit pixels are scaled by their alpha, for a single channel, a
 * row and a whole bitmap. The expected bytes are colour * alpha / 255 with the fraction dropped. A
 * pixel lies in memory as blue, green, red, alpha and is changed in place, so the row and bitmap
 * tests compare the buffer they passed in.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "fly/premultiply.h"

namespace {

struct PremultiplyCase {
  uint8_t colour;
  uint8_t alpha;
  uint8_t expected;
};

class PremultiplyTest : public testing::TestWithParam<PremultiplyCase> {};

// Every colour channel of a pixel is premultiplied the same way, and its alpha byte stays.
TEST_P(PremultiplyTest, TruncatesEachChannelAndKeepsAlpha) {
  const PremultiplyCase& c = GetParam();
  // One value fills all three colour channels, so a channel left out shows up. The count of 1
  // passed below covers the first four bytes only.
  std::array<uint8_t, 8> pixels = {c.colour, c.colour, c.colour, c.alpha, 0, 0, 0, 0};
  fly::PremultiplyRow(pixels.data(), 1);
  EXPECT_EQ(pixels[0], c.expected) << "blue";
  EXPECT_EQ(pixels[1], c.expected) << "green";
  EXPECT_EQ(pixels[2], c.expected) << "red";
  EXPECT_EQ(pixels[3], c.alpha) << "alpha changed";
}

INSTANTIATE_TEST_SUITE_P(ValueTable, PremultiplyTest,
                         testing::Values(PremultiplyCase{255, 128, 128},  // 127.5 truncated
                                         PremultiplyCase{1, 254, 0},      // 0.996 truncated
                                         PremultiplyCase{254, 254, 253},  // 253.004
                                         PremultiplyCase{200, 0, 0},      // transparent: no colour left
                                         PremultiplyCase{0, 255, 0}, PremultiplyCase{1, 255, 1},
                                         PremultiplyCase{137, 255, 137}, PremultiplyCase{255, 255, 255},
                                         PremultiplyCase{255, 1, 1}, PremultiplyCase{254, 1, 0}));

TEST(PremultiplyTest, OpaqueAlphaLeavesEveryColourUnchanged) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int colour = 0; colour < 256; ++colour)
    EXPECT_EQ(fly::PremultiplyChannel(static_cast<uint8_t>(colour), 255), colour);
}

TEST(PremultiplyTest, ChannelsOfOnePixelAreIndependentAndPixelsDoNotMix) {
  // Two pixels: distinct channels, distinct alphas.
  std::array<uint8_t, 8> pixels = {10, 200, 255, 128, 255, 255, 255, 0};
  fly::PremultiplyRow(pixels.data(), 2);
  // 10 * 128 / 255 = 5.02 and 200 * 128 / 255 = 100.39 lose their fractions; alpha 0 clears the
  // second pixel.
  const std::array<uint8_t, 8> expected = {5, 100, 128, 128, 0, 0, 0, 0};
  EXPECT_EQ(pixels, expected);
}

// Rows lie one after another without padding, so row y starts at byte y * width * 4.
struct RowsBitmap {
  int width;
  int height;
  std::vector<uint8_t> bytes;
  int Width() const { return width; }
  int Height() const { return height; }
  uint8_t* ScanLine(int y) { return bytes.data() + y * width * 4; }
};

TEST(PremultiplyTest, BitmapIsPremultipliedInEveryRow) {
  RowsBitmap bitmap{1, 3, {255, 255, 255, 128, 255, 255, 255, 0, 90, 60, 30, 255}};
  fly::PremultiplyBitmap(bitmap);
  const std::vector<uint8_t> expected = {128, 128, 128, 128, 0, 0, 0, 0, 90, 60, 30, 255};
  EXPECT_EQ(bitmap.bytes, expected);
}

}  // namespace
