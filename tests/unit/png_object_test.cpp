// The object as the program uses it: sprite-shaped files, image data split over IDAT chunks,
// one object reused for frames of different sizes, and the row accessors' contracts.

#include <gtest/gtest.h>

#include "png/png_object.h"
#include "png_test_writer.h"

using namespace pngtest;

namespace {

// The frames' layout: IHDR, tEXt, iTXt, IDAT, IEND; plus a private ancillary chunk after the
// image data. Chunks the reader does not use are skipped.
TEST(PngObject, SkipsAncillaryChunksOfTheSpriteLayout) {
  const TSourceImage image = RandomImage(90, 90, 6, 8, 3);
  TPngFile file = EncodePng(image);
  file.InsertBefore("IDAT", {"tEXt", {'S', 'o', 'f', 't', 0, 'x'}});
  file.InsertBefore("IDAT", {"iTXt", {'X', 'M', 'L', 0, 0, 0, 0, 0, '<', '/', '>'}});
  file.InsertBefore("IEND", {"prVt", {1, 2, 3}});
  TPNGObject png;
  png.LoadFromBytes(file.Bytes());
  EXPECT_EQ(png.ToRGBA8(), ExpectedRGBA(image));
}

// Each IDAT chunk carries `PieceSize` bytes of the stream, with empty IDAT chunks before and
// after.
class PngSplitImageData : public testing::TestWithParam<size_t> {};

TEST_P(PngSplitImageData, DecodesTheJoinedStream) {
  const TSourceImage image = RandomImage(20, 9, 6, 8, 4);
  TPngFile file = EncodePng(image);
  const TBytes stream = file.Chunk("IDAT").Data;
  file.Remove("IDAT");
  file.InsertBefore("IEND", {"IDAT", {}});
  for (size_t at = 0; at < stream.size(); at += GetParam()) {
    const size_t end = std::min(stream.size(), at + GetParam());
    file.InsertBefore("IEND", {"IDAT", TBytes(stream.begin() + at, stream.begin() + end)});
  }
  file.InsertBefore("IEND", {"IDAT", {}});
  TPNGObject png;
  png.LoadFromBytes(file.Bytes());
  EXPECT_EQ(png.ToRGBA8(), ExpectedRGBA(image));
}

INSTANTIATE_TEST_SUITE_P(PieceSizes, PngSplitImageData, testing::Values(1, 2, 7, 64));

// The program decodes every frame into one shared object, large and small frames in turn.
TEST(PngObject, ReusedForFramesOfOtherSizesKeepsNoTraceOfThePrevious) {
  TPNGObject png;
  const TSourceImage frames[] = {RandomImage(90, 90, 6, 8, 10), RandomImage(80, 80, 6, 8, 11),
                                 RandomImage(90, 90, 6, 8, 12), RandomImage(90, 90, 0, 1, 13),
                                 RandomImage(80, 80, 6, 8, 14)};
  for (const TSourceImage& frame : frames) {
    png.LoadFromBytes(EncodePng(frame).Bytes());
    ASSERT_EQ(png.Width(), int(frame.Width));
    EXPECT_EQ(png.ToRGBA8(), ExpectedRGBA(frame));
  }
}

TEST(PngObject, EmptyBeforeTheFirstLoad) {
  const TPNGObject png;
  EXPECT_EQ(png.Width(), 0);
  EXPECT_EQ(png.Height(), 0);
  EXPECT_TRUE(png.ToRGBA8().empty());
  EXPECT_THROW(png.ColorScanline(0), EPNGError);
}

TEST(PngObject, RowsOutsideTheImageAreRefused) {
  TPNGObject png;
  png.LoadFromBytes(EncodePng(RandomImage(4, 3, 6, 8, 5)).Bytes());
  EXPECT_NO_THROW(png.ColorScanline(2));
  EXPECT_THROW(png.ColorScanline(-1), EPNGError);
  EXPECT_THROW(png.ColorScanline(3), EPNGError);
  EXPECT_THROW(png.AlphaScanline(3), EPNGError);
}

TEST(PngObject, AlphaRowsOnlyForImagesWithAnAlphaChannel) {
  TPNGObject png;
  png.LoadFromBytes(EncodePng(RandomImage(4, 3, 4, 8, 5)).Bytes());
  EXPECT_NO_THROW(png.AlphaScanline(0));
  png.LoadFromBytes(EncodePng(RandomImage(4, 3, 2, 8, 5)).Bytes());
  EXPECT_THROW(png.AlphaScanline(0), EPNGError);
}

}  // namespace
