/*
 * Builds a whole PNG file in memory as a signature followed by chunks. The pixels pass through
 * FilteredScanlines, which tries FilterRow with each filter and lets Cost choose for every row,
 * and then through Deflate into the one IDAT chunk. PutChunk adds the length and checksum, so the
 * other functions supply only a chunk's content.
 */
#include "png_encoder.h"

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kBytesPerPixel = 4;

// These values are the filter type bytes of the PNG format and are written into the file, so they
// must not be renumbered.
enum Filter : uint8_t { kNone = 0, kSub = 1, kUp = 2 };

// Appends the most significant byte first, as PNG requires: 0x12345678 becomes 12 34 56 78.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so it starts here.
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutU32(out, static_cast<uint32_t>(crc));
}

std::vector<uint8_t> Header(const RgbaImage& image) {
  std::vector<uint8_t> ihdr;
  PutU32(ihdr, static_cast<uint32_t>(image.width));
  PutU32(ihdr, static_cast<uint32_t>(image.height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // depth, RGBA, deflate, adaptive, no interlace
  return ihdr;
}

// The zero byte ends the keyword; the text needs no terminator because the chunk's length ends it.
std::vector<uint8_t> TextChunk(const std::string& keyword, const std::string& text) {
  std::vector<uint8_t> data(keyword.begin(), keyword.end());
  data.push_back(0);
  data.insert(data.end(), text.begin(), text.end());
  return data;
}

std::vector<uint8_t> InternationalTextChunk(const std::string& keyword, const std::string& text) {
  std::vector<uint8_t> data(keyword.begin(), keyword.end());
  // separator, uncompressed, method 0, empty language tag, empty translated keyword
  data.insert(data.end(), {0, 0, 0, 0, 0});
  data.insert(data.end(), text.begin(), text.end());
  return data;
}

// Returns the filter type byte followed by the filtered row. `above` is null for the first row,
// which then counts as having zeros over it.
std::vector<uint8_t> FilterRow(const uint8_t* row, const uint8_t* above, size_t rowBytes,
                               Filter filter) {
  std::vector<uint8_t> out(rowBytes + 1);
  out[0] = filter;
  for (size_t i = 0; i < rowBytes; ++i) {
    // The same channel of the previous pixel, 4 bytes back, or 0 for the first pixel. It is read
    // from the unfiltered row, as the decoder will have restored it by then.
    const uint8_t left = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
    const uint8_t up = above ? above[i] : 0;
    const uint8_t predictor = filter == kSub ? left : filter == kUp ? up : 0;
    // Wraps modulo 256, which the decoder's addition undoes: 5 - 10 is stored as 251, and 251 + 10
    // gives 5 again.
    out[i + 1] = static_cast<uint8_t>(row[i] - predictor);
  }
  return out;
}

// The usual heuristic: treat filtered bytes as signed and prefer the smallest magnitude.
long Cost(const std::vector<uint8_t>& filtered) {
  long sum = 0;
  // Starts at 1 to skip the filter type byte. A stored 251 counts as -5 and so costs 5.
  for (size_t i = 1; i < filtered.size(); ++i) sum += std::abs(static_cast<int8_t>(filtered[i]));
  return sum;
}

std::vector<uint8_t> FilteredScanlines(const RgbaImage& image) {
  const size_t rowBytes = static_cast<size_t>(image.width) * kBytesPerPixel;
  std::vector<uint8_t> out;
  out.reserve((rowBytes + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = image.At(0, y);
    const uint8_t* above = y > 0 ? image.At(0, y - 1) : nullptr;
    std::vector<uint8_t> best;
    long bestCost = 0;
    for (Filter filter : {kNone, kSub, kUp}) {
      std::vector<uint8_t> candidate = FilterRow(row, above, rowBytes, filter);
      const long cost = Cost(candidate);
      // On equal cost the earlier filter stays, so None wins over Up in the first row, where both
      // give the same bytes.
      if (best.empty() || cost < bestCost) {
        best = std::move(candidate);
        bestCost = cost;
      }
    }
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw) {
  // Holds the buffer's capacity going in and the compressed length coming out. The bound covers
  // the worst case, so one call is enough.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
    throw std::runtime_error("zlib compress2 failed");
  }
  out.resize(size);
  return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbaImage& image, const PngTextInfo& text) {
  std::vector<uint8_t> file(std::begin(kSignature), std::end(kSignature));
  PutChunk(file, "IHDR", Header(image));
  if (!text.software.empty()) {
    PutChunk(file, "tEXt", TextChunk("Software", text.software));
    PutChunk(file, "iTXt", InternationalTextChunk("XML:com.adobe.xmp", text.xmp));
  }
  // IHDR has to come first and IEND last; the text chunks may stand anywhere between them.
  PutChunk(file, "IDAT", Deflate(FilteredScanlines(image)));
  PutChunk(file, "IEND", {});
  return file;
}
