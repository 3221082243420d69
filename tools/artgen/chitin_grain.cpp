/*
 * Multiplies the colour of covered pixels by a factor close to one, taken from interpolated
 * lattice noise. Pixel centres are mapped into model space before the noise is sampled, so the
 * pattern depends on the place on the body. The lattice values are hashed from integer coordinates
 * with no stored state, so repeated runs give the same grain.
 */
#include "chitin_grain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kGrainSpacing = 0.8;  // model units between noise lattice points
constexpr double kGrainStrength = 0.07;

// A fixed pseudo-random value in -1..1 for each lattice point.
double LatticeValue(int64_t i, int64_t j) {
  uint64_t h = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull ^
               static_cast<uint64_t>(j) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  // The low 16 bits, 0 to 65535, map linearly onto -1 to 1.
  return static_cast<double>(h & 0xffff) / 32767.5 - 1.0;
}

double SmoothNoise(double x, double y) {
  // Floor, not a plain cast, keeps the weights in 0..1 for negative coordinates: -0.25 lies in
  // cell -1 with weight 0.75.
  const double fx = std::floor(x), fy = std::floor(y);
  const auto i = static_cast<int64_t>(fx), j = static_cast<int64_t>(fy);
  const double tx = x - fx, ty = y - fy;
  const double top = LatticeValue(i, j) * (1 - tx) + LatticeValue(i + 1, j) * tx;
  const double bottom = LatticeValue(i, j + 1) * (1 - tx) + LatticeValue(i + 1, j + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

}  // namespace

void AddChitinGrain(RgbaImage& image, const AlphaMask& bodyCoverage,
                    const cairo_matrix_t& frameToModel) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const float coverage = bodyCoverage.At(x, y);
      uint8_t* pixel = image.At(x, y);
      if (coverage <= 0 || pixel[3] == 0) continue;
      double mx = x + 0.5, my = y + 0.5;
      cairo_matrix_transform_point(&frameToModel, &mx, &my);
      // Coverage scales the effect, so it fades at the body's edge: noise -1 gives 0.93 at full
      // coverage and 0.965 at half.
      const double factor =
          1 + kGrainStrength * coverage * SmoothNoise(mx / kGrainSpacing, my / kGrainSpacing);
      for (int c = 0; c < 3; ++c) {
        pixel[c] = static_cast<uint8_t>(std::clamp(std::lround(pixel[c] * factor), 0L, 255L));
      }
    }
  }
}

cairo_matrix_t PixelToModel(const std::function<void(cairo_t*)>& place) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  place(cr);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_matrix_invert(&matrix);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return matrix;
}
