// The committed application icon: res/skitterling.ico holds every standard size, each a 32-bit
// image with alpha (bitmaps below 256 pixels, PNG at 256), and the Linux theme's PNGs hold the
// same pictures. The 16 and 48 pixel pictures are the program's 96-DPI look and stay as they
// were first drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "frame_set_image.h"
#include "png/png_object.h"

namespace {

constexpr int kStandardSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
constexpr int kPngStoredSize = 256;
constexpr size_t kDirectoryBytes = 6, kEntryBytes = 16, kInfoHeaderBytes = 40;
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t Le16(const std::vector<uint8_t>& bytes, size_t at) { return bytes.at(at) | bytes.at(at + 1) << 8; }
uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) { return Le16(bytes, at) | Le16(bytes, at + 2) << 16; }

std::filesystem::path ResourceDirectory() { return std::filesystem::path(SKIT_SOURCE_DIR) / "res"; }

struct IcoEntry {
  int widthByte, heightByte, colourCount, planes, bitCount;
  std::vector<uint8_t> data;  // the stored image: a bitmap or a PNG file
};

std::vector<IcoEntry> ReadIco(const std::vector<uint8_t>& file) {
  EXPECT_EQ(Le16(file, 0), 0u) << "reserved";
  EXPECT_EQ(Le16(file, 2), 1u) << "type: icon";
  std::vector<IcoEntry> entries;
  const uint32_t count = Le16(file, 4);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t at = kDirectoryBytes + i * kEntryBytes;
    const uint32_t size = Le32(file, at + 8), offset = Le32(file, at + 12);
    if (offset + static_cast<uint64_t>(size) > file.size()) {
      ADD_FAILURE() << "entry " << i << " reaches past the file's end";
      continue;
    }
    entries.push_back({file.at(at), file.at(at + 1), file.at(at + 2), static_cast<int>(Le16(file, at + 4)),
                       static_cast<int>(Le16(file, at + 6)),
                       {file.begin() + offset, file.begin() + offset + size}});
  }
  return entries;
}

bool IsPng(const std::vector<uint8_t>& data) {
  return data.size() >= sizeof kPngSignature && std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin());
}

// The size the directory entry gives: a byte, where 0 stands for 256.
int EntrySize(int sizeByte) { return sizeByte == 0 ? 256 : sizeByte; }

// Straight RGBA, rows from the top.
struct Picture {
  int size = 0;
  std::vector<uint8_t> rgba;
  uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * size + x) * 4 + 3]; }
};

Picture DecodePng(const std::vector<uint8_t>& data) {
  TPNGObject png;
  png.LoadFromBytes(data);
  EXPECT_EQ(png.Width(), png.Height());
  return {png.Width(), png.ToRGBA8()};
}

// A 32-bit icon bitmap: header (height doubled for the mask), colour rows bottom-up in blue,
// green, red, alpha, then the AND mask, which must mark exactly the pixels of alpha 0.
Picture DecodeBitmap(const std::vector<uint8_t>& data, int size) {
  const uint32_t maskRowBytes = (size + 31) / 32 * 4;
  const size_t colourBytes = static_cast<size_t>(size) * size * 4;
  EXPECT_EQ(Le32(data, 0), kInfoHeaderBytes);
  EXPECT_EQ(static_cast<int>(Le32(data, 4)), size);
  EXPECT_EQ(static_cast<int>(Le32(data, 8)), 2 * size);
  EXPECT_EQ(Le16(data, 12), 1u) << "planes";
  EXPECT_EQ(Le16(data, 14), 32u) << "bits per pixel";
  EXPECT_EQ(Le32(data, 16), 0u) << "uncompressed";
  EXPECT_EQ(data.size(), kInfoHeaderBytes + colourBytes + maskRowBytes * size);
  Picture picture{size, std::vector<uint8_t>(colourBytes)};
  if (data.size() != kInfoHeaderBytes + colourBytes + maskRowBytes * size) return picture;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint8_t* stored = &data[kInfoHeaderBytes + (static_cast<size_t>(size - 1 - y) * size + x) * 4];
      uint8_t* pixel = &picture.rgba[(static_cast<size_t>(y) * size + x) * 4];
      pixel[0] = stored[2], pixel[1] = stored[1], pixel[2] = stored[0], pixel[3] = stored[3];
      const uint8_t maskByte = data[kInfoHeaderBytes + colourBytes + (size - 1 - y) * maskRowBytes + x / 8];
      const bool masked = maskByte & (0x80 >> (x % 8));
      EXPECT_EQ(masked, pixel[3] == 0) << "AND mask at " << x << "," << y << " of " << size;
    }
  }
  return picture;
}

// FNV-1a over the RGBA bytes: a fingerprint of a picture.
uint64_t Fingerprint(const Picture& picture) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint8_t byte : picture.rgba) hash = (hash ^ byte) * 0x100000001b3ull;
  return hash;
}

class IconFile : public testing::Test {
 protected:
  void SetUp() override {
    for (IcoEntry& entry : ReadIco(ReadFileBytes(ResourceDirectory() / "skitterling.ico"))) {
      const int size = EntrySize(entry.widthByte);
      EXPECT_EQ(pictures_.count(size), 0u) << size << " stored twice";
      entries_[size] = entry;
      pictures_[size] = IsPng(entry.data) ? DecodePng(entry.data) : DecodeBitmap(entry.data, size);
    }
  }
  std::map<int, IcoEntry> entries_;
  std::map<int, Picture> pictures_;
};

TEST_F(IconFile, HoldsEveryStandardSizeAs32BitsSquare) {
  std::set<int> sizes;
  for (const auto& [size, entry] : entries_) {
    sizes.insert(size);
    EXPECT_EQ(entry.heightByte, entry.widthByte) << size;
    EXPECT_EQ(entry.widthByte, size == 256 ? 0 : size) << "the directory stores 256 as 0";
    EXPECT_EQ(entry.colourCount, 0) << size << ": no palette";
    EXPECT_EQ(entry.planes, 1) << size;
    EXPECT_EQ(entry.bitCount, 32) << size;
    EXPECT_EQ(pictures_.at(size).size, size) << "the stored image's own size";
  }
  EXPECT_EQ(sizes, std::set<int>(std::begin(kStandardSizes), std::end(kStandardSizes)));
}

TEST_F(IconFile, StoresTheLargestAsPngAndTheOthersAsBitmaps) {
  for (const auto& [size, entry] : entries_) EXPECT_EQ(IsPng(entry.data), size >= kPngStoredSize) << size;
  // The PNG holds 8-bit RGBA (colour type 6): IHDR's depth and colour type follow its size.
  const std::vector<uint8_t>& png = entries_.at(256).data;
  ASSERT_GE(png.size(), 26u);
  EXPECT_EQ(png[24], 8) << "bit depth";
  EXPECT_EQ(png[25], 6) << "colour type";
}

TEST_F(IconFile, EachSizeHasClearCornersAndAnOpaqueBody) {
  for (const auto& [size, picture] : pictures_) {
    const int last = size - 1;
    EXPECT_EQ(picture.Alpha(0, 0), 0) << size;
    EXPECT_EQ(picture.Alpha(last, 0), 0) << size;
    // At 16 pixels the hind feet reach the lower corners.
    if (size != 16) {
      EXPECT_EQ(picture.Alpha(0, last), 0) << size;
      EXPECT_EQ(picture.Alpha(last, last), 0) << size;
    }
    // The body runs down the middle: its centre line is opaque over a third of the height.
    for (int y = size / 3; y < 2 * size / 3; ++y) EXPECT_EQ(picture.Alpha(size / 2, y), 255) << size << " at row " << y;
    // and most of the picture is clear around the insect.
    int transparent = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) transparent += picture.Alpha(x, y) == 0;
    EXPECT_GT(transparent, size * size / 3) << size;
  }
}

TEST_F(IconFile, SixteenAndFortyEightAreTheFirstDrawings) {
  // Fingerprints of the two pictures as the program first shipped them.
  EXPECT_EQ(Fingerprint(pictures_.at(16)), 3970874971410107247ull);
  EXPECT_EQ(Fingerprint(pictures_.at(48)), 8939559911441972024ull);
}

TEST_F(IconFile, TheLinuxThemeHoldsTheSamePicturesInItsSizes) {
  for (int size : {16, 24, 32, 48, 64, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const Picture themed = DecodePng(ReadFileBytes(ResourceDirectory() / "icons" / folder / "skitterling.png"));
    ASSERT_EQ(themed.size, size) << folder;
    EXPECT_TRUE(themed.rgba == pictures_.at(size).rgba) << folder << " differs from the .ico's picture";
  }
}

}  // namespace
