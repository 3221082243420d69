/*
 * Converts between straight RGBA bytes and cairo's premultiplied 32-bit pixels, one function for
 * each direction. A round trip can change the colours of translucent pixels, since a low alpha
 * leaves few premultiplied steps to tell them apart.
 */
#include "rgba_image.h"

RgbaImage FromCairoSurface(cairo_surface_t* surface) {
  // Finishes any pending drawing before the memory is read directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  RgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    // The stride counts bytes and may exceed width * 4, so it is applied before the cast. Reading
    // whole words makes the shifts below independent of byte order.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t argb = row[x];
      const unsigned alpha = argb >> 24;
      uint8_t* out = image.At(x, y);
      out[3] = static_cast<uint8_t>(alpha);
      if (alpha == 0) continue;  // colour stays 0, 0, 0
      const unsigned premultiplied[3] = {(argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff};
      for (int c = 0; c < 3; ++c) {
        // Adding half of alpha rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        const unsigned straight = (premultiplied[c] * 255 + alpha / 2) / alpha;
        out[c] = static_cast<uint8_t>(straight > 255 ? 255 : straight);
      }
    }
  }
  return image;
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* ToCairoSurface(const RgbaImage& image) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* in = image.At(x, y);
      const unsigned alpha = in[3];
      auto premultiply = [alpha](unsigned c) { return (c * alpha + 127) / 255; };
      row[x] = (alpha << 24) | (premultiply(in[0]) << 16) | (premultiply(in[1]) << 8) |
               premultiply(in[2]);
    }
  }
  // Tells cairo that the pixels were changed behind its back.
  cairo_surface_mark_dirty(surface);
  return surface;
}
