#pragma once
// Writes PNG files for the reader's tests: images whose every sample the test chooses, and
// chunk lists that a test can break on purpose (wrong CRC, wrong order, wrong data).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pngtest {

using TBytes = std::vector<uint8_t>;

struct TChunk {
  std::string Type;
  TBytes Data;
  bool CorruptCrc = false;
};

// A file as signature plus chunks; Bytes() writes each chunk with its length and CRC.
struct TPngFile {
  TBytes Signature = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
  std::vector<TChunk> Chunks;

  TBytes Bytes() const;
  TChunk& Chunk(const std::string& type);  // the first chunk of that type
  void Remove(const std::string& type);    // every chunk of that type
  void InsertBefore(const std::string& type, TChunk chunk);
};

// An image by its samples: Width * Height * channels values in rows from the top, each below
// 2^BitDepth (palette indices for colour type 3).
struct TSourceImage {
  uint32_t Width = 0, Height = 0;
  uint8_t ColorType = 6, BitDepth = 8;
  bool Interlaced = false;
  std::vector<uint16_t> Samples;
  std::vector<uint8_t> Palette;  // R, G, B per entry
  std::optional<TBytes> Transparency;
};

enum class TFilter { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4, Cycle };

unsigned Channels(uint8_t colorType);

// Pseudo-random samples over the whole range of the bit depth (indices below the palette's
// size for colour type 3), the same for the same seed.
TSourceImage RandomImage(uint32_t width, uint32_t height, uint8_t colorType, uint8_t bitDepth,
                         uint32_t seed);

TBytes HeaderData(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType,
                  uint8_t interlace = 0);

// The filtered image data (every pass of an interlaced image, each row with its filter type
// byte). TFilter::Cycle gives row r of pass p the filter type (r + p) % 5.
TBytes FilteredData(const TSourceImage& image, TFilter filter);

TBytes Compress(const TBytes& data);

// IHDR, PLTE and tRNS when the image has them, one IDAT, IEND.
TPngFile EncodePng(const TSourceImage& image, TFilter filter = TFilter::Cycle);

// What a correct reader gives for the image: 8-bit RGBA, rows from the top.
TBytes ExpectedRGBA(const TSourceImage& image);

}  // namespace pngtest
