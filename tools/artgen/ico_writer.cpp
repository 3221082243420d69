/*
 * Encodes the images first and writes the directory afterwards, since each entry states the length
 * and file offset of its image. The image data then follows in the order of the entries; the
 * offsets are right only while both loops keep that order. Small images are laid out by
 * BitmapImage, larger ones by the PNG encoder.
 */
#include "ico_writer.h"

#include <stdexcept>

#include "bmp_writer.h"
#include "png_encoder.h"

namespace {

std::vector<uint8_t> BitmapImage(const RgbaImage& image) {
  const auto width = static_cast<uint32_t>(image.width);
  const auto height = static_cast<uint32_t>(image.height);
  const uint32_t colourBytes = width * height * 4;
  // One bit per pixel, padded to whole 32-bit words: width 48 gives 79 / 32 = 2 words, so 8 bytes.
  const uint32_t maskRowBytes = ((width + 31) / 32) * 4;
  const uint32_t maskBytes = maskRowBytes * height;

  std::vector<uint8_t> out;
  PutInfoHeader(out, image.width, image.height * 2, 32, colourBytes + maskBytes, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});  // blue, green, red, alpha
    }
  }
  // The AND mask marks the fully transparent pixels, for readers that ignore alpha.
  for (int y = image.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskRowBytes, 0);
    for (int x = 0; x < image.width; ++x) {
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
      if (image.At(x, y)[3] == 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeIco(const std::vector<RgbaImage>& images) {
  constexpr uint32_t kDirectoryBytes = 6, kEntryBytes = 16;
  std::vector<uint8_t> out;
  PutLe16(out, 0);  // reserved
  PutLe16(out, 1);  // icon
  PutLe16(out, static_cast<uint32_t>(images.size()));
  std::vector<std::vector<uint8_t>> encoded;
  for (const RgbaImage& image : images) {
    if (image.width > 256 || image.height > 256 || image.width < 1 || image.height < 1)
      throw std::runtime_error("an icon image must be 1 to 256 pixels wide and high");
    encoded.push_back(image.width >= kIcoPngFromSize ? EncodePng(image, {}) : BitmapImage(image));
  }
  // The first image starts right after the directory: with two images at 6 + 16 * 2 = 38, and the
  // second at 38 plus the first one's length.
  auto offset = static_cast<uint32_t>(kDirectoryBytes + kEntryBytes * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<uint8_t>(images[i].width));  // 256 is stored as 0
    out.push_back(static_cast<uint8_t>(images[i].height));
    out.push_back(0);  // no palette
    out.push_back(0);  // reserved
    PutLe16(out, 1);   // planes
    PutLe16(out, 32);  // bits per pixel
    PutLe32(out, static_cast<uint32_t>(encoded[i].size()));
    PutLe32(out, offset);
    offset += static_cast<uint32_t>(encoded[i].size());
  }
  for (const auto& image : encoded) out.insert(out.end(), image.begin(), image.end());
  return out;
}
