#include "png/png_pixels.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>

#include "png/png_bytes.h"
#include "png/png_header.h"

namespace png_internal {

namespace {

constexpr uint8_t kOpaque = 255, kTransparent = 0;

// Sample number `index` of a row packed at `depth` bits per sample, most significant bits first.
unsigned SampleAt(const uint8_t* samples, size_t index, unsigned depth) {
  switch (depth) {
    case 16: return ReadBigEndian16(samples + 2 * index);
    case 8: return samples[index];
    default: {
      const size_t bit = index * depth;
      return (samples[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
    }
  }
}

// 1, 2 and 4-bit samples are scaled by 255, 85 and 17, which repeats their bits across the byte.
uint8_t ToEightBits(unsigned sample, unsigned depth) {
  switch (depth) {
    case 16: return uint8_t(sample >> 8);
    case 8: return uint8_t(sample);
    default: return uint8_t(sample * (255 / ((1u << depth) - 1)));
  }
}

void CheckPaletteIndex(unsigned index, unsigned paletteSize) {
  if (index >= paletteSize) {
    throw EPNGError("IDAT: palette index " + std::to_string(index) +
                    " is out of range, PLTE has " + std::to_string(paletteSize) + " entries");
  }
}

void ConvertGrey(const TPixelFormat& format, const uint8_t* samples, uint32_t width,
                 uint8_t* color, uint8_t* alpha) {
  for (uint32_t i = 0; i < width; ++i) {
    const unsigned grey = SampleAt(samples, i, format.BitDepth);
    const uint8_t value = ToEightBits(grey, format.BitDepth);
    color[3 * i] = color[3 * i + 1] = color[3 * i + 2] = value;
    alpha[i] = format.HasColorKey && grey == format.KeyRed ? kTransparent : kOpaque;
  }
}

void ConvertRGB(const TPixelFormat& format, const uint8_t* samples, uint32_t width,
                uint8_t* color, uint8_t* alpha) {
  for (uint32_t i = 0; i < width; ++i) {
    const unsigned red = SampleAt(samples, 3 * i, format.BitDepth);
    const unsigned green = SampleAt(samples, 3 * i + 1, format.BitDepth);
    const unsigned blue = SampleAt(samples, 3 * i + 2, format.BitDepth);
    color[3 * i] = ToEightBits(red, format.BitDepth);
    color[3 * i + 1] = ToEightBits(green, format.BitDepth);
    color[3 * i + 2] = ToEightBits(blue, format.BitDepth);
    const bool isKey = format.HasColorKey && red == format.KeyRed &&
                       green == format.KeyGreen && blue == format.KeyBlue;
    alpha[i] = isKey ? kTransparent : kOpaque;
  }
}

void ConvertPalette(const TPixelFormat& format, const uint8_t* samples, uint32_t width,
                    uint8_t* color, uint8_t* alpha) {
  for (uint32_t i = 0; i < width; ++i) {
    const unsigned index = SampleAt(samples, i, format.BitDepth);
    CheckPaletteIndex(index, format.PaletteSize);
    const uint8_t* entry = &format.Palette[4 * index];
    color[3 * i] = entry[0];
    color[3 * i + 1] = entry[1];
    color[3 * i + 2] = entry[2];
    alpha[i] = entry[3];
  }
}

void ConvertGreyAlpha(const TPixelFormat& format, const uint8_t* samples, uint32_t width,
                      uint8_t* color, uint8_t* alpha) {
  for (uint32_t i = 0; i < width; ++i) {
    const uint8_t value = ToEightBits(SampleAt(samples, 2 * i, format.BitDepth), format.BitDepth);
    color[3 * i] = color[3 * i + 1] = color[3 * i + 2] = value;
    alpha[i] = ToEightBits(SampleAt(samples, 2 * i + 1, format.BitDepth), format.BitDepth);
  }
}

void ConvertRGBA16(const uint8_t* samples, uint32_t width, uint8_t* color, uint8_t* alpha) {
  for (uint32_t i = 0; i < width; ++i) {
    const uint8_t* pixel = samples + 8 * i;
    color[3 * i] = pixel[0];  // the high bytes of the 16-bit samples
    color[3 * i + 1] = pixel[2];
    color[3 * i + 2] = pixel[4];
    alpha[i] = pixel[6];
  }
}

// The sprites' format, on the hot path. Each pixel is copied as four bytes whose last one the
// next pixel's red overwrites, so that only the row's last pixel needs a three-byte copy.
void SplitRGBA8Scalar(const uint8_t* samples, size_t width, uint8_t* color, uint8_t* alpha) {
  if (width == 0) return;
  const size_t last = width - 1;
  for (size_t i = 0; i < last; ++i) {
    std::memcpy(color + 3 * i, samples + 4 * i, 4);
    alpha[i] = samples[4 * i + 3];
  }
  std::memcpy(color + 3 * last, samples + 4 * last, 3);
  alpha[last] = samples[4 * last + 3];
}

#if defined(__SSE2__)
// Eight pixels per step. Within each 64-bit half of a register the two pixels' R, G, B are
// moved together (the upper pixel down by one byte); then the upper half's six bytes are moved
// next to the lower half's. Each step stores 16 bytes for 12 and the next step overwrites the
// surplus, so the loop stops while at least 10 pixels (30 bytes) of the row remain.
void SplitRGBA8(const uint8_t* samples, size_t width, uint8_t* color, uint8_t* alpha) {
  const __m128i lowerPixel = _mm_set1_epi64x(0x0000000000FFFFFF);
  const __m128i upperPixel = _mm_set1_epi64x(0x0000FFFFFF000000);
  const auto packColor = [&](__m128i pixels) {
    const __m128i halves = _mm_or_si128(_mm_and_si128(pixels, lowerPixel),
                                        _mm_and_si128(_mm_srli_epi64(pixels, 8), upperPixel));
    return _mm_or_si128(_mm_move_epi64(halves), _mm_slli_si128(_mm_srli_si128(halves, 8), 6));
  };
  size_t i = 0;
  for (; i + 10 <= width; i += 8) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + 4 * i));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + 4 * i + 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(color + 3 * i), packColor(first));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(color + 3 * i + 12), packColor(second));
    const __m128i alphas =
        _mm_packs_epi32(_mm_srli_epi32(first, 24), _mm_srli_epi32(second, 24));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(alpha + i), _mm_packus_epi16(alphas, alphas));
  }
  SplitRGBA8Scalar(samples + 4 * i, width - i, color + 3 * i, alpha + i);
}
#else
void SplitRGBA8(const uint8_t* samples, size_t width, uint8_t* color, uint8_t* alpha) {
  SplitRGBA8Scalar(samples, width, color, alpha);
}
#endif

}  // namespace

void ConvertRow(const TPixelFormat& format, const uint8_t* samples, uint32_t width,
                uint8_t* color, uint8_t* alpha) {
  switch (format.ColorType) {
    case kColorGrey: ConvertGrey(format, samples, width, color, alpha); return;
    case kColorRGB: ConvertRGB(format, samples, width, color, alpha); return;
    case kColorPalette: ConvertPalette(format, samples, width, color, alpha); return;
    case kColorGreyAlpha: ConvertGreyAlpha(format, samples, width, color, alpha); return;
    case kColorRGBA:
      if (format.BitDepth == 8) SplitRGBA8(samples, width, color, alpha);
      else ConvertRGBA16(samples, width, color, alpha);
      return;
  }
}

}  // namespace png_internal
