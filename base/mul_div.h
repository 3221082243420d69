#pragma once
// Windows' MulDiv for every edition: the rule by which places, sizes and pictures grow with the
// screen's resolution.

#include <cstdint>

// `value` * `numerator` / `denominator` (denominator > 0), rounded to the nearest whole number
// with halves away from zero.
inline int MulDivRounded(int value, int numerator, int denominator) {
  const int64_t product = static_cast<int64_t>(value) * numerator;
  const int64_t half = denominator / 2;
  return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}
