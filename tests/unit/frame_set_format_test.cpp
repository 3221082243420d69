// The committed frame set: every name present and nothing else of that shape, and each file
// in the format the program's frame loading expects.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "frame_set_image.h"
#include "png/png_object.h"

namespace {

// Walks the chunk list by the lengths stored in it and returns the types in file order; neither
// the signature nor a CRC is checked. A 13-byte IHDR at offset 8 moves the walk on by 25, to 33. A
// chunk that runs past the file's end is still listed, then the loop stops.
std::vector<std::string> ChunkTypes(const std::vector<uint8_t>& file) {
  constexpr size_t kSignatureBytes = 8;
  std::vector<std::string> types;
  size_t at = kSignatureBytes;
  while (at + 8 <= file.size()) {
    // PNG stores lengths big-endian. The casts come before the shifts because a byte promotes to
    // signed int, which cannot hold a top byte of 128 or more shifted by 24.
    const uint32_t length = uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 |
                            uint32_t(file[at + 2]) << 8 | file[at + 3];
    types.emplace_back(file.begin() + long(at + 4), file.begin() + long(at + 8));
    at += 12 + size_t(length);  // length, type, data, CRC
  }
  return types;
}

TEST(FrameSetNames, EveryFrameNameIsPresentAndNoOtherFileHasTheShape) {
  std::set<std::string> expected;
  for (const FrameId& id : AllFrameIds()) expected.insert(id.FileName());
  // Anything that looks like heading_frame with some suffix, in any case.
  const std::regex frameShape(R"(^\d+_\d+[A-Za-z]*\.png$)", std::regex::icase);
  // The pattern ignores case but the set comparison does not, so a stray "3_7sml.png" is collected
  // here and fails the test, just as a missing name does. Scaled names such as "3_7_150.png" do
  // not match.
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(FrameDirectory())) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, frameShape)) found.insert(name);
  }
  EXPECT_EQ(found, expected);
}

// The sets for high-DPI screens lie beside the standard one: the same names with "_150" or
// "_200" after them, and no other scale.
TEST(FrameSetNames, EveryScaledSetIsCompleteAndNoOtherScaleIsThere) {
  std::set<std::string> expected;
  for (int pixelsPerInch : kScaledSetPixelsPerInch)
    for (const FrameId& id : AllFrameIds(pixelsPerInch)) expected.insert(id.FileName());
  // The second underscore leaves the standard set out, while any number passes as the scale: a
  // "3_7_125.png" would be found and make the sets differ.
  const std::regex scaledShape(R"(^\d+_\d+[A-Za-z]*_\d+\.png$)", std::regex::icase);
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(FrameDirectory())) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, scaledShape)) found.insert(name);
  }
  EXPECT_EQ(found, expected);
}

class FrameFormat : public testing::TestWithParam<FrameId> {};

TEST_P(FrameFormat, IsEightBitRgbaNotInterlacedOfTheVariantsSize) {
  const FrameId id = GetParam();
  TPNGObject png;
  png.LoadFromBytes(ReadFileBytes(FrameDirectory() / id.FileName()));
  const TPNGHeader& header = png.Header();
  EXPECT_EQ(png.Width(), id.BoxSize());
  EXPECT_EQ(png.Height(), id.BoxSize());
  EXPECT_EQ(header.BitDepth, 8);
  EXPECT_EQ(header.ColorType, 6);
  EXPECT_EQ(header.CompressionMethod, 0);
  EXPECT_EQ(header.FilterMethod, 0);
  EXPECT_EQ(header.InterlaceMethod, 0);
}

TEST_P(FrameFormat, ChunksAreHeaderOptionalTextOneDataChunkEnd) {
  // Order and number both count: data split over two IDAT chunks, or one text chunk without the
  // other, matches neither list.
  const std::vector<std::string> types =
      ChunkTypes(ReadFileBytes(FrameDirectory() / GetParam().FileName()));
  const std::vector<std::string> withText{"IHDR", "tEXt", "iTXt", "IDAT", "IEND"};
  const std::vector<std::string> plain{"IHDR", "IDAT", "IEND"};
  EXPECT_TRUE(types == withText || types == plain) << testing::PrintToString(types);
}

// GoogleTest wants names that are unique within a suite and free of dots, hence Name() rather than
// FileName().
std::string FrameTestName(const testing::TestParamInfo<FrameId>& info) { return info.param.Name(); }

INSTANTIATE_TEST_SUITE_P(AllFrames, FrameFormat, testing::ValuesIn(AllFrameIds()), FrameTestName);
INSTANTIATE_TEST_SUITE_P(AllFrames150, FrameFormat, testing::ValuesIn(AllFrameIds(144)), FrameTestName);
INSTANTIATE_TEST_SUITE_P(AllFrames200, FrameFormat, testing::ValuesIn(AllFrameIds(192)), FrameTestName);

}  // namespace
