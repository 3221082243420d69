/*
 * Checks that a column and row position steps through a bitmap row by row, and that copying an
 * alpha plane fills the fourth byte of each 32-bit pixel and nothing else. The copy tests pair a
 * target filled with one marker byte with a source whose values differ from pixel to pixel, so
 * both a misplaced alpha and an overwritten colour show.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fly/copy_alpha.h"

namespace {

struct NextPixelCase {
  int column;
  int row;
  int width;
  int expectedColumn;
  int expectedRow;
};

class NextPixelTest : public testing::TestWithParam<NextPixelCase> {};

TEST_P(NextPixelTest, MovesAlongTheRowThenToTheNextRowStart) {
  const NextPixelCase& c = GetParam();
  int column = c.column;
  int row = c.row;
  fly::NextPixel(column, row, c.width);
  EXPECT_EQ(column, c.expectedColumn);
  EXPECT_EQ(row, c.expectedRow);
}

INSTANTIATE_TEST_SUITE_P(Cursor, NextPixelTest,
                         testing::Values(NextPixelCase{0, 0, 90, 1, 0},    // along the row
                                         NextPixelCase{88, 5, 90, 89, 5},  // onto the last column
                                         NextPixelCase{89, 5, 90, 0, 6},   // past it: next row
                                         NextPixelCase{0, 3, 1, 0, 4}));   // one column: every step wraps

// A 32-bit bitmap whose bytes are all set to a marker, so that untouched bytes show.
struct MarkedBitmap {
  int width;
  int height;
  std::vector<uint8_t> bytes;
  // The marker 0xAB is 171, above the largest alpha these tests copy (65, in row 4 of the single
  // column), so a fourth byte that was skipped cannot pass for a copied one.
  MarkedBitmap(int w, int h) : width(w), height(h), bytes(static_cast<size_t>(w * h * 4), 0xAB) {}
  int Width() const { return width; }
  int Height() const { return height; }
  uint8_t* ScanLine(int y) { return bytes.data() + y * width * 4; }
};

// An alpha plane whose value encodes the pixel's place: 16 * row + column + 1.
struct PlacedAlpha {
  int width;
  int height;
  std::vector<uint8_t> alpha;
  PlacedAlpha(int w, int h) : width(w), height(h) {
    // Rows are appended without padding, which AlphaScanline relies on when it steps by width. The
    // values stay distinct up to 16 columns: row 1, column 2 gives 16 + 2 + 1 = 19.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) alpha.push_back(static_cast<uint8_t>(16 * y + x + 1));
  }
  const uint8_t* AlphaScanline(int y) const { return alpha.data() + y * width; }
};

TEST(CopyAlphaChannelTest, CopiesEachPixelsAlphaIntoItsFourthByteOnly) {
  MarkedBitmap bitmap(3, 4);
  const PlacedAlpha png(3, 4);
  fly::CopyAlphaChannel(bitmap, png);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 3; ++x) {
      const uint8_t* pixel = bitmap.ScanLine(y) + x * 4;
      EXPECT_EQ(pixel[0], 0xAB) << "blue of " << x << "," << y;
      EXPECT_EQ(pixel[1], 0xAB) << "green of " << x << "," << y;
      EXPECT_EQ(pixel[2], 0xAB) << "red of " << x << "," << y;
      EXPECT_EQ(pixel[3], 16 * y + x + 1) << "alpha of " << x << "," << y;
    }
  }
}

// With one column each pixel is also the end of its row; the expected alphas are 1, 17, 33, 49 and
// 65.
TEST(CopyAlphaChannelTest, SingleColumnBitmapGetsEveryRow) {
  MarkedBitmap bitmap(1, 5);
  const PlacedAlpha png(1, 5);
  fly::CopyAlphaChannel(bitmap, png);
  for (int y = 0; y < 5; ++y) EXPECT_EQ(bitmap.ScanLine(y)[3], 16 * y + 1) << "row " << y;
}

}  // namespace
