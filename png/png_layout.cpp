/*
 * Works out where each row of the filtered image lies in the inflated data. A plain image is
 * treated as a single pass with step 1, so it shares one loop with the seven Adam7 passes. The
 * loop keeps a running 64-bit offset, which is both the start of the next pass and, at the end,
 * the total that is checked against the decoding limit before a layout is returned.
 */
#include "png/png_layout.h"

#include <string>

#include "png/png_header.h"

namespace png_internal {

namespace {

struct TPassOrigin {
  uint32_t XStart, YStart, XStep, YStep;
};

constexpr TPassOrigin kWholeImage = {0, 0, 1, 1};
constexpr TPassOrigin kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// Counts the pixels at start, start + step and so on that lie inside the image, rounding up. With
// start 4 and step 8, a width of 5 gives (5 - 4 + 7) / 8 = 1. The comparison comes first because
// the unsigned subtraction would wrap for a smaller image.
uint32_t PassExtent(uint32_t imageExtent, uint32_t start, uint32_t step) {
  return imageExtent > start ? (imageExtent - start + step - 1) / step : 0;
}

void CheckDecodedSize(const TPNGHeader& header, uint64_t inflatedBytes) {
  // Width and height are at most kMaxDimension, so none of these products can overflow.
  const uint64_t planeBytes = uint64_t{header.Width} * header.Height * 4;
  if (inflatedBytes + planeBytes > kMaxDecodedBytes) {
    throw EPNGError("IHDR: " + std::to_string(header.Width) + "x" +
                    std::to_string(header.Height) + " at bit depth " +
                    std::to_string(header.BitDepth) + " needs " +
                    std::to_string(inflatedBytes + planeBytes) +
                    " bytes to decode, more than the limit of " +
                    std::to_string(kMaxDecodedBytes));
  }
}

}  // namespace

TLayout ComputeLayout(const TPNGHeader& header) {
  const uint64_t bitsPerPixel = uint64_t{ChannelCount(header.ColorType)} * header.BitDepth;
  TLayout layout;
  // 16-bit RGB has 48 bits per pixel and gives 6; 1-bit grey would give 0 and is raised to 1.
  layout.FilterUnit = bitsPerPixel >= 8 ? unsigned(bitsPerPixel / 8) : 1;

  const bool interlaced = header.InterlaceMethod == 1;
  const TPassOrigin* origins = interlaced ? kAdam7 : &kWholeImage;
  const unsigned originCount = interlaced ? 7 : 1;
  uint64_t offset = 0;
  for (unsigned i = 0; i < originCount; ++i) {
    TPass pass;
    pass.XStart = origins[i].XStart;
    pass.YStart = origins[i].YStart;
    pass.XStep = origins[i].XStep;
    pass.YStep = origins[i].YStep;
    pass.Width = PassExtent(header.Width, pass.XStart, pass.XStep);
    pass.Height = PassExtent(header.Height, pass.YStart, pass.YStep);
    if (pass.Width == 0 || pass.Height == 0) continue;  // an empty pass has no rows at all
    // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    const uint64_t rowBytes = (pass.Width * bitsPerPixel + 7) / 8;
    pass.RowBytes = size_t(rowBytes);
    pass.Offset = size_t(offset);
    // The extra byte is the filter type in front of every row.
    offset += (rowBytes + 1) * pass.Height;
    layout.Passes[layout.PassCount++] = pass;
  }
  // The casts to size_t above could truncate where it has 32 bits, but a total that large throws
  // here, before the layout is returned.
  CheckDecodedSize(header, offset);
  layout.InflatedBytes = size_t(offset);
  return layout;
}

}  // namespace png_internal
