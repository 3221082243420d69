/*
 * Builds a Windows bitmap by appending to one growing byte vector, so the order of the calls is
 * the layout of the file: file header, info header, palette, pixel rows. The sizes are worked out
 * first because the file header states the total length and the offset of the pixels. Multi-byte
 * fields go through the little-endian writers, which makes the result independent of the host's
 * byte order.
 */
#include "bmp_writer.h"

void PutLe16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutInfoHeader(std::vector<uint8_t>& out, int width, int height, int bitsPerPixel,
                   uint32_t imageBytes, uint32_t coloursUsed) {
  PutLe32(out, 40);  // header size
  PutLe32(out, static_cast<uint32_t>(width));
  PutLe32(out, static_cast<uint32_t>(height));
  PutLe16(out, 1);  // planes
  PutLe16(out, static_cast<uint32_t>(bitsPerPixel));
  PutLe32(out, 0);  // BI_RGB
  PutLe32(out, imageBytes);
  PutLe32(out, 2835);  // 72 dots per inch, as pixels per metre
  PutLe32(out, 2835);
  PutLe32(out, coloursUsed);
  PutLe32(out, 0);  // all colours important
}

std::vector<uint8_t> EncodeBmp8(const IndexedImage& image) {
  constexpr uint32_t kFileHeaderBytes = 14, kInfoHeaderBytes = 40;
  // Each row is padded to a multiple of four bytes: width 5 gives 8, and width 8 stays 8.
  const uint32_t rowBytes = (static_cast<uint32_t>(image.width) + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(image.height);
  // A full 256-entry palette: some readers of 8-bit bitmaps expect one whatever the count.
  constexpr uint32_t kPaletteEntries = 256;
  const uint32_t paletteBytes = kPaletteEntries * 4;
  const uint32_t pixelOffset = kFileHeaderBytes + kInfoHeaderBytes + paletteBytes;

  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutLe32(out, pixelOffset + imageBytes);
  PutLe32(out, 0);  // reserved
  PutLe32(out, pixelOffset);
  PutInfoHeader(out, image.width, image.height, 8, imageBytes, kPaletteEntries);
  for (const auto& colour : image.palette) {
    out.insert(out.end(), {colour[2], colour[1], colour[0], 0});  // blue, green, red
  }
  // Zero entries pad the palette so that the pixels start at pixelOffset; the image may bring at
  // most 256 colours, or the unsigned subtraction wraps.
  out.insert(out.end(), (kPaletteEntries - image.palette.size()) * 4, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    const uint8_t* row = &image.indices[static_cast<size_t>(y) * image.width];
    out.insert(out.end(), row, row + image.width);
    out.insert(out.end(), rowBytes - image.width, 0);
  }
  return out;
}
