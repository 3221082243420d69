// The decoding pipeline: chunks, layout, inflate, then per row unfilter and convert.

#include <string>
#include <vector>

#include "png/png_chunks.h"
#include "png/png_inflate.h"
#include "png/png_layout.h"
#include "png/png_object.h"
#include "png/png_pixel_format.h"
#include "png/png_pixels.h"
#include "png/png_unfilter.h"

using namespace png_internal;

namespace {

// In the message, passes count from 1 but rows count from 0 within their pass.
void CheckFilterType(uint8_t filterType, unsigned passIndex, bool interlaced, uint32_t row) {
  if (filterType > kLastFilterType) {
    const std::string pass =
        interlaced ? " of interlace pass " + std::to_string(passIndex + 1) : std::string();
    throw EPNGError("IDAT: row " + std::to_string(row) + pass + " has filter type " +
                    std::to_string(filterType) + ", must be 0 to 4");
  }
}

// Puts the pixels of one row of an interlaced pass into their places in the image's row.
void ScatterRow(const TPass& pass, const uint8_t* passColor, const uint8_t* passAlpha,
                uint8_t* color, uint8_t* alpha) {
  for (uint32_t i = 0; i < pass.Width; ++i) {
    // With XStart 4 and XStep 8, pixel 2 of the pass goes to x = 20: colour bytes 60 to 62 and
    // alpha byte 20. Pixels of other passes are left alone.
    const size_t x = pass.XStart + size_t{i} * pass.XStep;
    color[3 * x] = passColor[3 * i];
    color[3 * x + 1] = passColor[3 * i + 1];
    color[3 * x + 2] = passColor[3 * i + 2];
    alpha[x] = passAlpha[i];
  }
}

}  // namespace

// Both outputs belong to the caller and are resized here. A bad filter type is found only in the
// row loop, so an exception can leave the image partly written.
void TPNGObject::Decode(std::span<const uint8_t> file, TImage& image,
                        std::vector<uint8_t>& inflated) {
  const TChunkList chunks = ReadChunks(file);
  const TLayout layout = ComputeLayout(chunks.Header);
  const TPixelFormat format = MakePixelFormat(chunks.Header, chunks.Palette, chunks.Transparency);
  // Runs before the resize, so a tiny file that claims a huge image is refused without allocating
  // for it.
  CheckImageDataCanFill(chunks.ImageDataBytes, layout.InflatedBytes);
  inflated.resize(layout.InflatedBytes);
  InflateImageData(chunks.ImageDataChunks, chunks.ImageDataBytes, inflated);

  const size_t width = chunks.Header.Width;
  // ParseHeader limits each side to 16384, so there are at most 268435456 pixels, and three times
  // that still fits in 32 bits.
  const size_t pixels = width * chunks.Header.Height;
  image.Header = chunks.Header;
  image.Color.resize(3 * pixels);
  image.Alpha.resize(pixels);

  const bool interlaced = chunks.Header.InterlaceMethod == 1;
  // Rows of an interlaced pass are converted here first, then scattered into the image.
  std::vector<uint8_t> passColor(interlaced ? 3 * width : 0), passAlpha(interlaced ? width : 0);
  for (unsigned passIndex = 0; passIndex < layout.PassCount; ++passIndex) {
    const TPass& pass = layout.Passes[passIndex];
    // Each row is one filter byte followed by RowBytes of data. With RowBytes 6, the filter bytes
    // lie at Offset, Offset + 7 and Offset + 14.
    uint8_t* filterType = inflated.data() + pass.Offset;
    // Each pass is filtered as an image of its own, so its first row has no row above.
    const uint8_t* prior = nullptr;
    for (uint32_t y = 0; y < pass.Height; ++y) {
      uint8_t* row = filterType + 1;
      CheckFilterType(*filterType, passIndex, interlaced, y);
      // The row is restored in place and then serves as prior for the next one, so rows must be
      // handled from top to bottom.
      UnfilterRow(*filterType, row, prior, pass.RowBytes, layout.FilterUnit);
      const size_t imageRow = pass.YStart + size_t{y} * pass.YStep;
      uint8_t* color = image.Color.data() + 3 * width * imageRow;
      uint8_t* alpha = image.Alpha.data() + width * imageRow;
      if (interlaced) {
        ConvertRow(format, row, pass.Width, passColor.data(), passAlpha.data());
        ScatterRow(pass, passColor.data(), passAlpha.data(), color, alpha);
      } else {
        ConvertRow(format, row, pass.Width, color, alpha);
      }
      prior = row;
      filterType = row + pass.RowBytes;
    }
  }
}
