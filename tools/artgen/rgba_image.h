#pragma once
// Straight-alpha 8-bit RGBA pixels, rows from the top, and the conversion from cairo.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes: R, G, B, A

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Reads a cairo ARGB32 surface (premultiplied, native endian) into straight RGBA, rounding
// the un-premultiplied colour. Pixels of alpha 0 get colour 0, 0, 0: they carry no colour.
RgbaImage FromCairoSurface(cairo_surface_t* surface);

// The opposite direction, for composing images with cairo.
cairo_surface_t* ToCairoSurface(const RgbaImage& image);
