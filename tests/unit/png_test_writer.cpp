/*
 * Builds PNG files in memory for the tests and works out the pixels a reader must give for them.
 * RandomImage makes the samples; EncodePng filters and compresses them and returns a list of
 * chunks, which a test may change before Bytes() turns it into a file with lengths and CRCs.
 * ExpectedRGBA starts from the same samples and never looks at the encoded bytes, so it is a check
 * independent of the encoding. Nothing is shared between calls, and equal arguments give equal
 * images.
 */
#include "png_test_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <stdexcept>

namespace pngtest {

namespace {

// `shift` must be signed: the loop ends when it drops to -8.
void AppendBigEndian32(TBytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// Packs one row of samples at the bit depth, most significant bits first, last byte padded.
TBytes PackRow(const std::vector<uint16_t>& samples, unsigned depth) {
  // At depth 2 the samples 3, 0, 1, 2 are shifted by 6, 4, 2 and 0 and give the one byte 0xC6.
  TBytes row;
  unsigned bitsUsed = 0;
  for (uint16_t sample : samples) {
    if (depth == 16) {
      row.push_back(uint8_t(sample >> 8));
      row.push_back(uint8_t(sample));
    } else if (depth == 8) {
      row.push_back(uint8_t(sample));
    } else {
      // Depths 1, 2 and 4 divide 8, so a sample never straddles two bytes. The new byte starts as
      // zero, which also supplies the padding.
      if (bitsUsed % 8 == 0) row.push_back(0);
      row.back() |= uint8_t(sample << (8 - depth - bitsUsed % 8));
      bitsUsed += depth;
    }
  }
  return row;
}

// Ties go to a, then b, and the reader must decide alike: a = 6, b = 12, c = 10 gives p = 8 and
// distances 2, 4, 2, so a wins over c.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Predicts from the unfiltered bytes of this row and the one above; an empty `prior` counts as
// zeros. Differences wrap modulo 256: byte 3 with predictor 5 is stored as 254.
TBytes FilterRow(const TBytes& row, const TBytes& prior, unsigned unit, unsigned type) {
  TBytes out{uint8_t(type)};
  for (size_t i = 0; i < row.size(); ++i) {
    const int a = i >= unit ? row[i - unit] : 0;
    const int b = prior.empty() ? 0 : prior[i];
    const int c = i >= unit && !prior.empty() ? prior[i - unit] : 0;
    const int predictor = type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2
                        : type == 4 ? Paeth(a, b, c) : 0;
    out.push_back(uint8_t(row[i] - predictor));
  }
  return out;
}

// The pixels of one pass: the first column and row, and the distance to the next.
struct TPassGrid {
  unsigned XStart, YStart, XStep, YStep;
};
constexpr TPassGrid kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
// A plain image is one pass over every pixel, so FilteredData needs no second loop.
constexpr TPassGrid kWhole[] = {{0, 0, 1, 1}};

// Below 16 bits the division is exact, as 255 is a multiple of 1, 3, 15 and 255: at depth 2,
// sample 2 gives 510 / 3 = 170. At 16 bits the high byte is kept.
uint8_t ScaleToEightBits(unsigned sample, unsigned depth) {
  if (depth == 16) return uint8_t(sample / 256);
  return uint8_t(sample * 255 / ((1u << depth) - 1));
}

}  // namespace

// A palette image has one channel, the index.
unsigned Channels(uint8_t colorType) {
  return colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
}

TBytes TPngFile::Bytes() const {
  TBytes out = Signature;
  for (const TChunk& chunk : Chunks) {
    AppendBigEndian32(out, uint32_t(chunk.Data.size()));
    TBytes typeAndData(chunk.Type.begin(), chunk.Type.end());
    typeAndData.insert(typeAndData.end(), chunk.Data.begin(), chunk.Data.end());
    out.insert(out.end(), typeAndData.begin(), typeAndData.end());
    // The CRC covers type and data but not the length, hence the joined buffer.
    const uint32_t crc = uint32_t(crc32(0, typeAndData.data(), uInt(typeAndData.size())));
    AppendBigEndian32(out, chunk.CorruptCrc ? crc ^ 1u : crc);
  }
  return out;
}

// The reference points into Chunks, so inserting or removing chunks can invalidate it. A missing
// type throws, which exposes a mistake in the test itself.
TChunk& TPngFile::Chunk(const std::string& type) {
  for (TChunk& chunk : Chunks) {
    if (chunk.Type == type) return chunk;
  }
  throw std::logic_error("test file has no " + type + " chunk");
}

void TPngFile::Remove(const std::string& type) {
  std::erase_if(Chunks, [&](const TChunk& chunk) { return chunk.Type == type; });
}

// Goes before the first chunk of the type, or to the end if there is none. `chunk` is taken by
// value, so a caller may pass an element of Chunks itself.
void TPngFile::InsertBefore(const std::string& type, TChunk chunk) {
  const auto at = std::find_if(Chunks.begin(), Chunks.end(),
                               [&](const TChunk& existing) { return existing.Type == type; });
  Chunks.insert(at, std::move(chunk));
}

TSourceImage RandomImage(uint32_t width, uint32_t height, uint8_t colorType, uint8_t bitDepth,
                         uint32_t seed) {
  TSourceImage image;
  image.Width = width;
  image.Height = height;
  image.ColorType = colorType;
  image.BitDepth = bitDepth;
  uint32_t state = seed * 2654435761u + 1;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    // The lowest bits of such a generator repeat after few steps, so they are dropped.
    return state >> 8;
  };
  if (colorType == 3) {
    // At depth 8 the palette has 200 entries, not 256; the limit below keeps each index inside it.
    const unsigned entries = std::min(1u << bitDepth, 200u);
    for (unsigned i = 0; i < 3 * entries; ++i) image.Palette.push_back(uint8_t(next()));
  }
  const uint32_t limit = colorType == 3 ? uint32_t(image.Palette.size() / 3) : 1u << bitDepth;
  image.Samples.resize(size_t{width} * height * Channels(colorType));
  for (uint16_t& sample : image.Samples) sample = uint16_t(next() % limit);
  return image;
}

// Values are not checked, so tests can also build headers that a reader must refuse.
TBytes HeaderData(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType,
                  uint8_t interlace) {
  TBytes data;
  AppendBigEndian32(data, width);
  AppendBigEndian32(data, height);
  data.insert(data.end(), {bitDepth, colorType, 0, 0, interlace});
  return data;
}

TBytes FilteredData(const TSourceImage& image, TFilter filter) {
  const unsigned channels = Channels(image.ColorType);
  // Filters look back whole bytes: one for depths below 8, six for 16-bit RGB.
  const unsigned unit = std::max(1u, channels * image.BitDepth / 8);
  TBytes out;
  const auto& passes = image.Interlaced ? std::span<const TPassGrid>(kAdam7)
                                        : std::span<const TPassGrid>(kWhole);
  for (size_t pass = 0; pass < passes.size(); ++pass) {
    const TPassGrid& grid = passes[pass];
    // Starts empty in each pass, because filters never look into another pass.
    TBytes prior;
    unsigned passRow = 0;
    for (uint32_t y = grid.YStart; y < image.Height; y += grid.YStep) {
      std::vector<uint16_t> samples;
      for (uint32_t x = grid.XStart; x < image.Width; x += grid.XStep) {
        const size_t first = (size_t{y} * image.Width + x) * channels;
        samples.insert(samples.end(), &image.Samples[first], &image.Samples[first] + channels);
      }
      if (samples.empty()) break;  // an empty pass has no rows
      const TBytes row = PackRow(samples, image.BitDepth);
      // Adding the pass index lets the passes start with different filters: row 4 of pass index 2
      // gets type 6 % 5 = 1.
      const unsigned type =
          filter == TFilter::Cycle ? (passRow + unsigned(pass)) % 5 : unsigned(filter);
      const TBytes filtered = FilterRow(row, prior, unit, type);
      out.insert(out.end(), filtered.begin(), filtered.end());
      prior = row;
      ++passRow;
    }
  }
  return out;
}

TBytes Compress(const TBytes& data) {
  // An upper bound at first; compress2 replaces it with the real size.
  uLongf size = compressBound(uLong(data.size()));
  TBytes out(size);
  if (compress2(out.data(), &size, data.data(), uLong(data.size()), 9) != Z_OK) {
    throw std::runtime_error("compress2 failed");
  }
  out.resize(size);
  return out;
}

TPngFile EncodePng(const TSourceImage& image, TFilter filter) {
  TPngFile file;
  file.Chunks.push_back({"IHDR", HeaderData(image.Width, image.Height, image.BitDepth,
                                            image.ColorType, image.Interlaced ? 1 : 0)});
  // PLTE must precede tRNS, and both must precede IDAT.
  if (!image.Palette.empty()) file.Chunks.push_back({"PLTE", image.Palette});
  if (image.Transparency) file.Chunks.push_back({"tRNS", *image.Transparency});
  file.Chunks.push_back({"IDAT", Compress(FilteredData(image, filter))});
  file.Chunks.push_back({"IEND", {}});
  return file;
}

TBytes ExpectedRGBA(const TSourceImage& image) {
  const unsigned channels = Channels(image.ColorType);
  const unsigned depth = image.BitDepth;
  const TBytes* trns = image.Transparency ? &*image.Transparency : nullptr;
  // Each key is two bytes, high byte first, and is compared with the unscaled sample, so 16-bit
  // colours that differ only in the low byte stay distinct.
  auto key = [&](int i) { return unsigned((*trns)[2 * i] << 8 | (*trns)[2 * i + 1]); };
  TBytes rgba;
  for (size_t pixel = 0; pixel < size_t{image.Width} * image.Height; ++pixel) {
    const uint16_t* s = &image.Samples[pixel * channels];
    switch (image.ColorType) {
      case 0: {
        const uint8_t grey = ScaleToEightBits(s[0], depth);
        rgba.insert(rgba.end(), {grey, grey, grey, uint8_t(trns && s[0] == key(0) ? 0 : 255)});
        break;
      }
      case 2: {
        const bool isKey = trns && s[0] == key(0) && s[1] == key(1) && s[2] == key(2);
        rgba.insert(rgba.end(), {ScaleToEightBits(s[0], depth), ScaleToEightBits(s[1], depth),
                                 ScaleToEightBits(s[2], depth), uint8_t(isKey ? 0 : 255)});
        break;
      }
      case 3: {
        const uint8_t* entry = &image.Palette[3 * s[0]];
        // tRNS may be shorter than the palette; the entries beyond it are opaque.
        const uint8_t alpha = trns && s[0] < trns->size() ? (*trns)[s[0]] : 255;
        rgba.insert(rgba.end(), {entry[0], entry[1], entry[2], alpha});
        break;
      }
      case 4: {
        const uint8_t grey = ScaleToEightBits(s[0], depth);
        rgba.insert(rgba.end(), {grey, grey, grey, ScaleToEightBits(s[1], depth)});
        break;
      }
      case 6:
        for (unsigned c = 0; c < 4; ++c) rgba.push_back(ScaleToEightBits(s[c], depth));
        break;
    }
  }
  return rgba;
}

}  // namespace pngtest
