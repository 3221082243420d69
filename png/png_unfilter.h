#pragma once
// Undoes the PNG row filters (None, Sub, Up, Average, Paeth) in place.

#include <cstddef>
#include <cstdint>

namespace png_internal {

inline constexpr uint8_t kLastFilterType = 4;

// Unfilters `row` (`rowBytes` bytes, without its filter type byte) in place. `prior` is the
// row above, already unfiltered, or null for the first row of a pass. `unit` is the number of
// bytes of a complete pixel, at least 1. `filterType` must be at most kLastFilterType.
void UnfilterRow(uint8_t filterType, uint8_t* row, const uint8_t* prior, size_t rowBytes,
                 unsigned unit);

}  // namespace png_internal
