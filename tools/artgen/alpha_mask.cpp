/*
 * Turns cairo drawings into float coverage masks, softens them, and turns them back into cairo
 * surfaces. DrawMask makes a mask, Blur returns a softened copy, and ToAlphaSurface scales it and
 * rounds to bytes. Coverage stays in floats between these steps, so the blur adds no 8-bit
 * rounding of its own.
 */
#include "alpha_mask.h"

#include <algorithm>
#include <cmath>

AlphaMask DrawMask(int width, int height, const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  cairo_destroy(cr);
  // Cairo requires a flush before the pixel bytes are read directly.
  cairo_surface_flush(surface);
  AlphaMask mask{width, height, std::vector<float>(static_cast<size_t>(width) * height)};
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by stride, not width, since cairo may pad each row.
    for (int x = 0; x < width; ++x) mask.At(x, y) = data[y * stride + x] / 255.0f;
  }
  cairo_surface_destroy(surface);
  return mask;
}

namespace {

// Gaussian weights out to three sigma on each side: sigma 1.5 gives radius 5 and 11 weights.
// Dividing by their sum keeps the overall coverage level. Sigma must be above zero, as the
// exponent divides by its square.
std::vector<float> Kernel(double sigma) {
  const int radius = static_cast<int>(std::ceil(sigma * 3));
  std::vector<float> kernel(2 * radius + 1);
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    const double w = std::exp(-(i * i) / (2 * sigma * sigma));
    kernel[i + radius] = static_cast<float>(w);
    sum += w;
  }
  for (float& w : kernel) w = static_cast<float>(w / sum);
  return kernel;
}

AlphaMask BlurPass(const AlphaMask& in, const std::vector<float>& kernel, int dx, int dy) {
  const int radius = static_cast<int>(kernel.size() / 2);
  AlphaMask out{in.width, in.height, std::vector<float>(in.coverage.size(), 0.0f)};
  for (int y = 0; y < in.height; ++y) {
    for (int x = 0; x < in.width; ++x) {
      float sum = 0;
      for (int k = -radius; k <= radius; ++k) {
        const int sx = x + k * dx, sy = y + k * dy;
        // Samples outside the mask count as zero and the weights are not rescaled, so coverage
        // fades towards the borders.
        if (sx < 0 || sy < 0 || sx >= in.width || sy >= in.height) continue;
        sum += in.At(sx, sy) * kernel[k + radius];
      }
      out.At(x, y) = sum;
    }
  }
  return out;
}

}  // namespace

// A Gaussian is separable, so a horizontal pass followed by a vertical one equals the full square
// kernel: with radius 5, 22 samples per pixel instead of 121.
AlphaMask Blur(const AlphaMask& mask, double sigma) {
  const std::vector<float> kernel = Kernel(sigma);
  return BlurPass(BlurPass(mask, kernel, 1, 0), kernel, 0, 1);
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* ToAlphaSurface(const AlphaMask& mask, double scale) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mask.width, mask.height);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      // A scale above 1 can push coverage past full: 0.6 * 2 = 1.2 is clamped to 1 and stored as
      // 255, where the byte could not hold 306.
      const double value = std::clamp(mask.At(x, y) * scale, 0.0, 1.0);
      data[y * stride + x] = static_cast<unsigned char>(std::lround(value * 255));
    }
  }
  // Tells cairo that the pixels were changed behind its back.
  cairo_surface_mark_dirty(surface);
  return surface;
}
