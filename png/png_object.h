#pragma once
// Our stand-in for the PNG pack: decodes a PNG file held in memory with zlib.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// The reader's one error class; the message says what is wrong and where.
class EPNGError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The IHDR fields, as stored.
struct TPNGHeader {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint8_t BitDepth = 0;
  uint8_t ColorType = 0;
  uint8_t CompressionMethod = 0;
  uint8_t FilterMethod = 0;
  uint8_t InterlaceMethod = 0;
};

class TPNGObject {
 public:
  // Decodes a complete PNG file (signature included). On any error throws EPNGError and
  // leaves the object exactly as it was.
  void LoadFromBytes(std::span<const uint8_t> file);

  int Width() const;
  int Height() const;
  const TPNGHeader& Header() const;

  // Row y (0 = top) of the colour samples as 8-bit R, G, B triples, Width() of them: grey
  // expanded, palette looked up, 16-bit samples reduced to their high byte. A row outside the
  // image throws EPNGError. The pointer is valid until the next successful load.
  const uint8_t* ColorScanline(int y) const;

  // True for colour types 4 and 6, which carry a separate alpha plane.
  bool HasAlphaPlane() const;
  // Row y (0 = top) of the alpha plane, one byte per pixel. Only when HasAlphaPlane(): for
  // other images, and for a row outside the image, throws EPNGError.
  const uint8_t* AlphaScanline(int y) const;

  // The whole image as 8-bit straight RGBA, rows from the top: alpha from the alpha plane,
  // from tRNS where the image has one, 255 otherwise.
  std::vector<uint8_t> ToRGBA8() const;

 private:
  // One decoded image: the header, the colour plane (R, G, B per pixel) and the alpha plane
  // (one byte per pixel: the image's own alpha, else from tRNS, else 255), rows from the top,
  // packed without padding.
  struct TImage {
    TPNGHeader Header;
    std::vector<uint8_t> Color;
    std::vector<uint8_t> Alpha;
  };

  // Decodes `file` into `image`, using `inflated` as the buffer for the filtered image data.
  // Throws EPNGError; on error `image` and `inflated` hold garbage.
  static void Decode(std::span<const uint8_t> file, TImage& image, std::vector<uint8_t>& inflated);

  const uint8_t* Row(const std::vector<uint8_t>& plane, int y, int bytesPerPixel) const;

  TImage FImage;
  // The previous image's planes and the inflate buffer, kept so that loading a frame of the
  // same size as an earlier one allocates nothing.
  TImage FSpare;
  std::vector<uint8_t> FInflated;
};
