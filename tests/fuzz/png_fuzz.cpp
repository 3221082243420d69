// libFuzzer entry for the PNG reader: any bytes must either decode or be refused with
// EPNGError, and whatever the object then holds must read back whole.
//
// Each input is tried three ways: as it is; with every chunk's CRC set right, so that the
// mutations inside chunks reach the checks behind the CRC; and as the image data of a
// well-formed PNG whose header the first bytes choose, so that they reach the unfiltering and
// the conversion of every colour type, bit depth and interlace.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "png/png_object.h"

namespace {

using TBytes = std::vector<uint8_t>;

uint32_t ReadBigEndian32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

void AppendBigEndian32(TBytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void AppendChunk(TBytes& out, const char* type, const TBytes& data) {
  AppendBigEndian32(out, uint32_t(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  AppendBigEndian32(out, uint32_t(crc32(0, &out[typeAt], uInt(4 + data.size()))));
}

TBytes WithCrcsSetRight(std::span<const uint8_t> file) {
  TBytes fixed(file.begin(), file.end());
  for (size_t offset = 8; offset + 12 <= fixed.size();) {
    const uint32_t length = ReadBigEndian32(&fixed[offset]);
    if (length > fixed.size() - offset - 12) break;
    const uint32_t crc = uint32_t(crc32(0, &fixed[offset + 4], uInt(4 + length)));
    for (int i = 0; i < 4; ++i) fixed[offset + 8 + length + i] = uint8_t(crc >> (24 - 8 * i));
    offset += 12 + length;
  }
  return fixed;
}

// The exact size of the filtered image data: each row of each non-empty pass, with its
// filter type byte.
size_t FilteredSize(uint32_t width, uint32_t height, unsigned bitsPerPixel, bool interlaced) {
  struct TPass {
    uint32_t X, Y, StepX, StepY;
  };
  static const TPass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  static const TPass kWhole[] = {{0, 0, 1, 1}};
  size_t size = 0;
  for (const TPass& pass :
       interlaced ? std::span<const TPass>(kAdam7) : std::span<const TPass>(kWhole)) {
    const uint32_t passWidth = width > pass.X ? (width - pass.X + pass.StepX - 1) / pass.StepX : 0;
    const uint32_t passHeight =
        height > pass.Y ? (height - pass.Y + pass.StepY - 1) / pass.StepY : 0;
    if (passWidth > 0 && passHeight > 0) {
      size += passHeight * (1 + (size_t{passWidth} * bitsPerPixel + 7) / 8);
    }
  }
  return size;
}

// Byte 0: colour type and bit depth; 1, 2: width and height (1 to 64); 3: interlace (bit 0)
// and tRNS (bit 1); the rest, repeated as needed, is the filtered image data.
TBytes AsImageData(std::span<const uint8_t> input) {
  struct TFormat {
    uint8_t ColorType, BitDepth, Channels;
  };
  static const TFormat kFormats[] = {{0, 1, 1}, {0, 2, 1},  {0, 4, 1},  {0, 8, 1}, {0, 16, 1},
                                     {2, 8, 3}, {2, 16, 3}, {3, 1, 1},  {3, 2, 1}, {3, 4, 1},
                                     {3, 8, 1}, {4, 8, 2},  {4, 16, 2}, {6, 8, 4}, {6, 16, 4}};
  if (input.size() < 5) return {};
  const TFormat& format = kFormats[input[0] % std::size(kFormats)];
  const uint32_t width = input[1] % 64 + 1, height = input[2] % 64 + 1;
  const bool interlaced = input[3] & 1, transparency = input[3] & 2;
  const std::span<const uint8_t> samples = input.subspan(4);

  TBytes filtered(FilteredSize(width, height, format.Channels * format.BitDepth, interlaced));
  for (size_t i = 0; i < filtered.size(); ++i) filtered[i] = samples[i % samples.size()];

  TBytes file = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
  TBytes header;
  AppendBigEndian32(header, width);
  AppendBigEndian32(header, height);
  header.insert(header.end(), {format.BitDepth, format.ColorType, 0, 0, uint8_t(interlaced)});
  AppendChunk(file, "IHDR", header);
  if (format.ColorType == 3) AppendChunk(file, "PLTE", TBytes(3 * 200, 0x80));
  if (transparency && format.ColorType == 3) AppendChunk(file, "tRNS", TBytes(100, 0x40));
  if (transparency && format.ColorType == 0) AppendChunk(file, "tRNS", {0, 1});
  if (transparency && format.ColorType == 2) AppendChunk(file, "tRNS", {0, 1, 0, 2, 0, 3});
  uLongf compressedSize = compressBound(uLong(filtered.size()));
  TBytes compressed(compressedSize);
  compress2(compressed.data(), &compressedSize, filtered.data(), uLong(filtered.size()), 1);
  compressed.resize(compressedSize);
  AppendChunk(file, "IDAT", compressed);
  AppendChunk(file, "IEND", {});
  return file;
}

// Reads every byte the accessors hand out, so that the sanitizers see any row that is short.
void ReadBack(const TPNGObject& png) {
  const size_t pixels = size_t(png.Width()) * size_t(png.Height());
  if (png.ToRGBA8().size() != 4 * pixels) std::abort();
  unsigned sum = 0;
  for (int y = 0; y < png.Height(); ++y) {
    const uint8_t* color = png.ColorScanline(y);
    for (int i = 0; i < 3 * png.Width(); ++i) sum += color[i];
    if (png.HasAlphaPlane()) {
      const uint8_t* alpha = png.AlphaScanline(y);
      for (int x = 0; x < png.Width(); ++x) sum += alpha[x];
    }
  }
  volatile unsigned sink = sum;
  (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  const TBytes crcsSetRight = WithCrcsSetRight(input);
  const TBytes imageData = AsImageData(input);
  // One object for all three, as the program reuses its one object: later loads run on the
  // buffers that earlier ones left.
  TPNGObject png;
  for (const std::span<const uint8_t> file :
       {input, std::span<const uint8_t>(crcsSetRight), std::span<const uint8_t>(imageData)}) {
    try {
      png.LoadFromBytes(file);
    } catch (const EPNGError&) {
    }
    ReadBack(png);
  }
  return 0;
}
