#pragma once
// An output's scale as the compositor gives it: how many of the output's pixels make one of its
// logical pixels, in 120ths (the unit of wp_fractional_scale_v1: 180 is 150 %). The cockroaches
// walk in the output's own pixels; the compositor places surfaces and reports the pointer in
// logical pixels. A buffer shown pixel for pixel must be a whole number of logical pixels wide
// and high: at 150 % a multiple of 3 pixels (2 logical), at 125 % of 5 (4 logical).

#include <numeric>

class TOutputScale {
 public:
  static constexpr int kUnit = 120;

  constexpr TOutputScale() = default;
  // From 120ths; anything below one logical pixel per pixel is taken as 1.
  static constexpr TOutputScale FromUnits(int units) { return TOutputScale(units >= kUnit ? units : kUnit); }
  static constexpr TOutputScale Whole(int factor) { return FromUnits(factor * kUnit); }

  constexpr int Units() const { return FUnits; }
  constexpr bool IsWhole() const { return FUnits % kUnit == 0; }
  // The whole factor at or above the scale: what wl_output says of a fractional one.
  constexpr int Ceiling() const { return (FUnits + kUnit - 1) / kUnit; }
  constexpr double Factor() const { return static_cast<double>(FUnits) / kUnit; }

  // Logical pixels in the output's pixels, rounded to the nearest.
  constexpr int Pixels(int logical) const { return Divide(static_cast<long long>(logical) * FUnits * 2 + Sign(logical) * kUnit, 2 * kUnit); }
  // The output's pixels in logical pixels: the logical pixel that holds the pixel, or (Up) the
  // first logical pixel edge at or after it.
  constexpr int LogicalDown(int pixels) const { return FloorDivide(static_cast<long long>(pixels) * kUnit, FUnits); }
  constexpr int LogicalUp(int pixels) const { return -FloorDivide(-static_cast<long long>(pixels) * kUnit, FUnits); }
  // The smallest number of pixels that is a whole number of logical pixels.
  constexpr int PixelStep() const { return FUnits / std::gcd(FUnits, kUnit); }
  // A length padded to whole logical pixels.
  constexpr int Padded(int pixels) const { return (pixels + PixelStep() - 1) / PixelStep() * PixelStep(); }

  constexpr bool operator==(const TOutputScale&) const = default;

 private:
  constexpr explicit TOutputScale(int units) : FUnits(units) {}
  static constexpr int Sign(long long value) { return value < 0 ? -1 : 1; }
  static constexpr int Divide(long long value, long long by) { return static_cast<int>(value / by); }
  static constexpr int FloorDivide(long long value, long long by) {
    return static_cast<int>(value >= 0 ? value / by : -((-value + by - 1) / by));
  }

  int FUnits = kUnit;
};
