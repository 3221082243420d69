/*
 * Checks the PLTE and tRNS data against the header and gathers them into the one structure that
 * row conversion reads. The palette is expanded to four bytes per entry with opaque alpha, and
 * tRNS then either overwrites some of those alphas or sets a colour key, depending on the colour
 * type. A broken rule throws, so no partly filled format reaches the caller.
 */
#include "png/png_pixel_format.h"

#include <string>

#include "png/png_bytes.h"
#include "png/png_header.h"

namespace png_internal {

namespace {

constexpr unsigned kMaxPaletteSize = 256;
constexpr uint8_t kOpaque = 255;

void CheckPaletteLength(std::span<const uint8_t> palette) {
  if (palette.size() % 3 != 0) {
    throw EPNGError("PLTE: length " + std::to_string(palette.size()) +
                    " is not a multiple of 3");
  }
  const size_t entries = palette.size() / 3;
  if (entries == 0 || entries > kMaxPaletteSize) {
    throw EPNGError("PLTE: " + std::to_string(entries) + " entries, must be 1 to 256");
  }
}

void CheckPaletteFitsBitDepth(size_t entries, uint8_t bitDepth) {
  // Bit depth 2 allows at most 4 entries. A shorter palette is accepted, which is why ConvertRow
  // still has to check each index.
  if (entries > (size_t{1} << bitDepth)) {
    throw EPNGError("PLTE: " + std::to_string(entries) + " entries are more than bit depth " +
                    std::to_string(bitDepth) + " can index");
  }
}

void CheckTransparencyAllowed(uint8_t colorType) {
  if (colorType == kColorGreyAlpha || colorType == kColorRGBA) {
    throw EPNGError("tRNS: not allowed for colour type " + std::to_string(colorType) +
                    ", which has an alpha channel");
  }
}

void CheckTransparencyLength(std::span<const uint8_t> transparency, size_t expected,
                             uint8_t colorType) {
  if (transparency.size() != expected) {
    throw EPNGError("tRNS: length " + std::to_string(transparency.size()) +
                    " is invalid for colour type " + std::to_string(colorType) + ", must be " +
                    std::to_string(expected));
  }
}

void CheckKeyFitsBitDepth(const char* field, uint16_t key, uint8_t bitDepth) {
  // Every 16-bit key fits depth 16, so only lower depths are tested: at depth 4, key 15 passes and
  // 16 is refused.
  if (bitDepth < 16 && key >= (1u << bitDepth)) {
    throw EPNGError(std::string("tRNS: ") + field + " key " + std::to_string(key) +
                    " does not fit bit depth " + std::to_string(bitDepth));
  }
}

void CheckAlphaCount(std::span<const uint8_t> transparency, unsigned paletteSize) {
  // Fewer alpha values than entries are fine: the remaining entries keep the opaque alpha from
  // ReadPalette.
  if (transparency.size() > paletteSize) {
    throw EPNGError("tRNS: " + std::to_string(transparency.size()) +
                    " alpha values for a palette of " + std::to_string(paletteSize) +
                    " entries");
  }
}

void ReadPalette(TPixelFormat& format, std::span<const uint8_t> palette) {
  format.PaletteSize = unsigned(palette.size() / 3);
  for (unsigned entry = 0; entry < format.PaletteSize; ++entry) {
    for (unsigned channel = 0; channel < 3; ++channel) {
      // Three source bytes become four: entry 2 is read from bytes 6 to 8 and stored at 8 to 10,
      // with its alpha at 11.
      format.Palette[4 * entry + channel] = palette[3 * entry + channel];
    }
    format.Palette[4 * entry + 3] = kOpaque;
  }
}

void ReadTransparency(TPixelFormat& format, std::span<const uint8_t> transparency) {
  // The switch below has no case for the types with an alpha channel, so without this check their
  // tRNS would be silently ignored.
  CheckTransparencyAllowed(format.ColorType);
  const uint8_t depth = format.BitDepth;
  switch (format.ColorType) {
    case kColorGrey:
      // The length must be checked before the fixed offsets are read. The key stays at the image's
      // own bit depth, because ConvertGrey compares it with the sample before scaling.
      CheckTransparencyLength(transparency, 2, format.ColorType);
      format.KeyRed = ReadBigEndian16(&transparency[0]);
      CheckKeyFitsBitDepth("grey", format.KeyRed, depth);
      format.HasColorKey = true;
      break;
    case kColorRGB:
      CheckTransparencyLength(transparency, 6, format.ColorType);
      format.KeyRed = ReadBigEndian16(&transparency[0]);
      format.KeyGreen = ReadBigEndian16(&transparency[2]);
      format.KeyBlue = ReadBigEndian16(&transparency[4]);
      CheckKeyFitsBitDepth("red", format.KeyRed, depth);
      CheckKeyFitsBitDepth("green", format.KeyGreen, depth);
      CheckKeyFitsBitDepth("blue", format.KeyBlue, depth);
      format.HasColorKey = true;
      break;
    case kColorPalette:
      // This check bounds the writes in the loop below, and it relies on PaletteSize having been
      // set by ReadPalette.
      CheckAlphaCount(transparency, format.PaletteSize);
      for (size_t entry = 0; entry < transparency.size(); ++entry) {
        format.Palette[4 * entry + 3] = transparency[entry];
      }
      break;
  }
}

}  // namespace

TPixelFormat MakePixelFormat(const TPNGHeader& header, TOptionalBytes palette,
                             TOptionalBytes transparency) {
  TPixelFormat format;
  format.ColorType = header.ColorType;
  format.BitDepth = header.BitDepth;
  // Colour types 2 and 6 may carry a suggested palette for limited displays; it is checked
  // but not used. ReadChunks has made sure that colour type 3 has one.
  if (palette) CheckPaletteLength(*palette);
  if (header.ColorType == kColorPalette) {
    // The palette is dereferenced without a test here, so colour type 3 must never arrive without
    // one.
    CheckPaletteFitsBitDepth(palette->size() / 3, header.BitDepth);
    ReadPalette(format, *palette);
  }
  // This has to follow ReadPalette, which would otherwise reset the alphas to opaque, and whose
  // entry count limits the tRNS length.
  if (transparency) ReadTransparency(format, *transparency);
  return format;
}

}  // namespace png_internal
