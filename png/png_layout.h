#pragma once
// Where each row of the image sits in the inflated data: one pass for a plain image, up to
// seven (the non-empty Adam7 passes) for an interlaced one.

#include <array>
#include <cstddef>
#include <cstdint>

#include "png/png_object.h"

namespace png_internal {

// The inflated data and the decoded planes together may not exceed this: a small file must
// not make the reader allocate without bound.
inline constexpr uint64_t kMaxDecodedBytes = 256ull << 20;

struct TPass {
  uint32_t XStart = 0, YStart = 0, XStep = 1, YStep = 1;  // where its pixels sit in the image
  uint32_t Width = 0, Height = 0;                         // its size in pixels
  size_t RowBytes = 0;  // one row of samples, without its filter type byte
  size_t Offset = 0;    // of its first row's filter type byte in the inflated data
};

struct TLayout {
  std::array<TPass, 7> Passes;
  unsigned PassCount = 0;
  unsigned FilterUnit = 1;  // bytes per complete pixel, at least 1: the distance Sub looks back
  size_t InflatedBytes = 0;
};

// Throws EPNGError when the image would exceed kMaxDecodedBytes.
TLayout ComputeLayout(const TPNGHeader& header);

}  // namespace png_internal
