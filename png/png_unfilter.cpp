/*
 * Undoes the PNG row filters in place, turning stored differences back into sample bytes.
 * UnfilterRow picks a routine by filter type, with SSE2 versions for four-byte pixels where
 * available. Rows of a pass must be handled from the top down, because the row above has to be
 * unfiltered already; a null one marks the first row and counts as zeros. Within a row, all
 * filters but None and Up also build on bytes just restored to the left.
 */
#include "png/png_unfilter.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace png_internal {

namespace {

// The order matters: the values 0 to 4 are the filter type bytes of the PNG format.
enum : uint8_t { kFilterNone, kFilterSub, kFilterUp, kFilterAverage, kFilterPaeth };

// Returns whichever neighbour is closest to left + above - upperLeft. For 10, 20 and 15 the
// estimate is 15, the distances are 5, 5 and 0, and upperLeft wins. Ties must go to left, then
// above, as the encoder resolved them, or the rest of the row decodes wrongly.
uint8_t PaethPredictor(int left, int above, int upperLeft) {
  const int estimate = left + above - upperLeft;
  const int toLeft = std::abs(estimate - left);
  const int toAbove = std::abs(estimate - above);
  const int toUpperLeft = std::abs(estimate - upperLeft);
  if (toLeft <= toAbove && toLeft <= toUpperLeft) return uint8_t(left);
  if (toAbove <= toUpperLeft) return uint8_t(above);
  return uint8_t(upperLeft);
}

void UnfilterSub(uint8_t* row, size_t rowBytes, unsigned unit) {
  // The first pixel has nothing to its left and stays as it is. The loop must run upwards, since
  // each byte adds one that is already restored.
  for (size_t i = unit; i < rowBytes; ++i) row[i] = uint8_t(row[i] + row[i - unit]);
}

void UnfilterUp(uint8_t* row, const uint8_t* prior, size_t rowBytes) {
  size_t i = 0;
#if defined(__SSE2__)
  // Up never looks sideways, so 16 bytes can be added at once whatever the pixel size; the loop
  // after this one finishes the remainder.
  for (; i + 16 <= rowBytes; i += 16) {
    const __m128i sum =
        _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), sum);
  }
#endif
  for (; i < rowBytes; ++i) row[i] = uint8_t(row[i] + prior[i]);
}

// Average on the first row of a pass: the row above counts as zeros.
void UnfilterAverageFirst(uint8_t* row, size_t rowBytes, unsigned unit) {
  for (size_t i = unit; i < rowBytes; ++i) row[i] = uint8_t(row[i] + (row[i - unit] >> 1));
}

void UnfilterAverage(uint8_t* row, const uint8_t* prior, size_t rowBytes, unsigned unit) {
  size_t i = 0;
  for (; i < unit && i < rowBytes; ++i) row[i] = uint8_t(row[i] + (prior[i] >> 1));
  // The sum is formed as int, so its carry survives the shift: 200 and 100 average to 150.
  for (; i < rowBytes; ++i) row[i] = uint8_t(row[i] + ((row[i - unit] + prior[i]) >> 1));
}

void UnfilterPaeth(uint8_t* row, const uint8_t* prior, size_t rowBytes, unsigned unit) {
  size_t i = 0;
  // With left and upperLeft zero the predictor always equals the byte above, so the first pixel
  // needs no call.
  for (; i < unit && i < rowBytes; ++i) row[i] = uint8_t(row[i] + prior[i]);
  for (; i < rowBytes; ++i) {
    row[i] = uint8_t(row[i] + PaethPredictor(row[i - unit], prior[i], prior[i - unit]));
  }
}

#if defined(__SSE2__)
// Four-byte pixels (8-bit RGBA, the sprites' format): one pixel per step, the four channels
// side by side in one register. Rows of such pixels are always whole multiples of 4 bytes.

__m128i LoadPixel(const uint8_t* pixel) {
  int32_t value;
  // Copying through memcpy avoids any alignment demand on the row pointer.
  std::memcpy(&value, pixel, 4);
  return _mm_cvtsi32_si128(value);
}

void StorePixel(uint8_t* pixel, __m128i value) {
  const int32_t bytes = _mm_cvtsi128_si32(value);
  std::memcpy(pixel, &bytes, 4);
}

void UnfilterSub4(uint8_t* row, size_t rowBytes) {
  __m128i left = _mm_setzero_si128();
  for (size_t i = 0; i < rowBytes; i += 4) {
    left = _mm_add_epi8(LoadPixel(row + i), left);
    StorePixel(row + i, left);
  }
}

void UnfilterAverage4(uint8_t* row, const uint8_t* prior, size_t rowBytes) {
  // Masks the lowest bit of left xor above, which is set exactly when the sum is odd and the
  // average was rounded up. For 3 and 4, _mm_avg_epu8 gives 4, and subtracting 1 gives the
  // required 3.
  const __m128i ones = _mm_set1_epi8(1);
  __m128i left = _mm_setzero_si128();
  for (size_t i = 0; i < rowBytes; i += 4) {
    const __m128i above = LoadPixel(prior + i);
    // _mm_avg_epu8 rounds up; the filter's average rounds down.
    const __m128i average =
        _mm_sub_epi8(_mm_avg_epu8(left, above), _mm_and_si128(_mm_xor_si128(left, above), ones));
    left = _mm_add_epi8(LoadPixel(row + i), average);
    StorePixel(row + i, left);
  }
}

__m128i AbsoluteInt16(__m128i value) {
  // The mask is all ones for a negative channel, so xor and subtraction negate it: -5 becomes 4,
  // then 5. Other channels pass unchanged.
  const __m128i negative = _mm_cmplt_epi16(value, _mm_setzero_si128());
  return _mm_sub_epi16(_mm_xor_si128(value, negative), negative);
}

__m128i Select(__m128i condition, __m128i whenTrue, __m128i whenFalse) {
  return _mm_or_si128(_mm_and_si128(condition, whenTrue), _mm_andnot_si128(condition, whenFalse));
}

// The channels widened to 16 bits so that the predictor's differences fit.
void UnfilterPaeth4(uint8_t* row, const uint8_t* prior, size_t rowBytes) {
  const __m128i zero = _mm_setzero_si128();
  __m128i left = zero, upperLeft = zero;
  for (size_t i = 0; i < rowBytes; i += 4) {
    const __m128i above = _mm_unpacklo_epi8(LoadPixel(prior + i), zero);
    // The estimate is left + above - upperLeft, so its distance to left reduces to above -
    // upperLeft, its distance to above to left - upperLeft, and its distance to upperLeft to the
    // sum of the two.
    const __m128i toLeftSigned = _mm_sub_epi16(above, upperLeft);
    const __m128i toAboveSigned = _mm_sub_epi16(left, upperLeft);
    const __m128i toLeft = AbsoluteInt16(toLeftSigned);
    const __m128i toAbove = AbsoluteInt16(toAboveSigned);
    const __m128i toUpperLeft = AbsoluteInt16(_mm_add_epi16(toLeftSigned, toAboveSigned));
    const __m128i smallest = _mm_min_epi16(toUpperLeft, _mm_min_epi16(toLeft, toAbove));
    // Testing left first, then above, keeps the tie order of PaethPredictor.
    const __m128i predictor =
        Select(_mm_cmpeq_epi16(toLeft, smallest), left,
               Select(_mm_cmpeq_epi16(toAbove, smallest), above, upperLeft));
    const __m128i current = _mm_unpacklo_epi8(LoadPixel(row + i), zero);
    // The sum must wrap at 256 as in the scalar code, but _mm_packus_epi16 saturates. Masking
    // first turns 200 + 100 = 300 into 44 instead of 255.
    left = _mm_and_si128(_mm_add_epi16(current, predictor), _mm_set1_epi16(0xFF));
    StorePixel(row + i, _mm_packus_epi16(left, left));
    upperLeft = above;
  }
}
#endif

}  // namespace

void UnfilterRow(uint8_t filterType, uint8_t* row, const uint8_t* prior, size_t rowBytes,
                 unsigned unit) {
#if defined(__SSE2__)
  // A unit of 4 also covers 16-bit grey with alpha; the filters work on bytes, so the same
  // routines serve both.
  if (unit == 4) {
    switch (filterType) {
      case kFilterSub: UnfilterSub4(row, rowBytes); return;
      case kFilterAverage:
        if (prior) UnfilterAverage4(row, prior, rowBytes);
        else UnfilterAverageFirst(row, rowBytes, unit);
        return;
      case kFilterPaeth:
        if (prior) UnfilterPaeth4(row, prior, rowBytes);
        else UnfilterSub4(row, rowBytes);
        return;
      // None and Up do not depend on the pixel size and go on to the general switch.
      default: break;
    }
  }
#endif
  switch (filterType) {
    case kFilterNone: return;
    case kFilterSub: UnfilterSub(row, rowBytes, unit); return;
    case kFilterUp:
      // On the first row Up would add only zeros, so the row is already correct.
      if (prior) UnfilterUp(row, prior, rowBytes);
      return;
    case kFilterAverage:
      if (prior) UnfilterAverage(row, prior, rowBytes, unit);
      else UnfilterAverageFirst(row, rowBytes, unit);
      return;
    case kFilterPaeth:
      // With the row above all zeros the Paeth predictor is always the left byte.
      if (prior) UnfilterPaeth(row, prior, rowBytes, unit);
      else UnfilterSub(row, rowBytes, unit);
      return;
  }
}

}  // namespace png_internal
