/*
 * Copies the 13 bytes of IHDR into a TPNGHeader and then checks the fields, so a header that
 * ParseHeader returns has met these rules. AllowedBitDepths is the one table of legal
 * combinations, consulted first for the colour type and then for its bit depth.
 */
#include "png/png_header.h"

#include <string>

#include "png/png_bytes.h"

namespace png_internal {

namespace {

constexpr uint32_t kHeaderLength = 13;
// The standard limits widths and heights to 2^31 - 1.
constexpr uint32_t kMaxStandardDimension = 0x7FFFFFFF;

void CheckHeaderLength(size_t length) {
  if (length != kHeaderLength) {
    throw EPNGError("IHDR: length is " + std::to_string(length) + " bytes, must be 13");
  }
}

void CheckDimension(const char* field, uint32_t value) {
  if (value == 0) throw EPNGError(std::string("IHDR: ") + field + " is 0");
  // Two limits give two messages: 20000 is legal but not supported here, while 0x80000000 breaks
  // the standard itself.
  if (value > kMaxStandardDimension) {
    throw EPNGError(std::string("IHDR: ") + field + " " + std::to_string(value) +
                    " exceeds 2^31-1");
  }
  if (value > kMaxDimension) {
    throw EPNGError(std::string("IHDR: ") + field + " " + std::to_string(value) +
                    " is not supported (limit " + std::to_string(kMaxDimension) + ")");
  }
}

// Which bit depths the standard allows for each colour type, as a bit mask of depths.
uint32_t AllowedBitDepths(uint8_t colorType) {
  // Bit n stands for depth n, so depths 8 and 16 give 0x10100. Zero is left to mean an unknown
  // colour type, which CheckColorType relies on.
  switch (colorType) {
    case kColorGrey: return (1u << 1) | (1u << 2) | (1u << 4) | (1u << 8) | (1u << 16);
    case kColorPalette: return (1u << 1) | (1u << 2) | (1u << 4) | (1u << 8);
    case kColorRGB:
    case kColorGreyAlpha:
    case kColorRGBA: return (1u << 8) | (1u << 16);
    default: return 0;
  }
}

void CheckColorType(uint8_t colorType) {
  if (AllowedBitDepths(colorType) == 0) {
    throw EPNGError("IHDR: colour type " + std::to_string(colorType) +
                    " is invalid (allowed: 0, 2, 3, 4, 6)");
  }
}

void CheckBitDepth(uint8_t colorType, uint8_t bitDepth) {
  // The range test must come first: the depth is a byte, and shifting a 32-bit value by 32 or more
  // is undefined. Depth 0 selects bit 0, which no mask contains.
  if (bitDepth > 16 || (AllowedBitDepths(colorType) & (1u << bitDepth)) == 0) {
    throw EPNGError("IHDR: bit depth " + std::to_string(bitDepth) +
                    " is invalid for colour type " + std::to_string(colorType));
  }
}

void CheckMethod(const char* field, uint8_t value, uint8_t highestDefined) {
  if (value > highestDefined) {
    throw EPNGError(std::string("IHDR: ") + field + " method " + std::to_string(value) +
                    " is unknown");
  }
}

}  // namespace

TPNGHeader ParseHeader(std::span<const uint8_t> data) {
  // Makes the fixed indices up to 12 below valid.
  CheckHeaderLength(data.size());
  TPNGHeader header;
  header.Width = ReadBigEndian32(&data[0]);
  header.Height = ReadBigEndian32(&data[4]);
  header.BitDepth = data[8];
  header.ColorType = data[9];
  header.CompressionMethod = data[10];
  header.FilterMethod = data[11];
  header.InterlaceMethod = data[12];

  CheckDimension("width", header.Width);
  CheckDimension("height", header.Height);
  // The type is checked before the depth, so an unknown type is reported as such and not as a bad
  // depth.
  CheckColorType(header.ColorType);
  CheckBitDepth(header.ColorType, header.BitDepth);
  CheckMethod("compression", header.CompressionMethod, 0);
  CheckMethod("filter", header.FilterMethod, 0);
  CheckMethod("interlace", header.InterlaceMethod, 1);
  return header;
}

unsigned ChannelCount(uint8_t colorType) {
  switch (colorType) {
    case kColorRGB: return 3;
    case kColorGreyAlpha: return 2;
    case kColorRGBA: return 4;
    // Grey and palette images have one sample per pixel. Unknown types also land here, so the type
    // should already be checked.
    default: return 1;
  }
}

}  // namespace png_internal
