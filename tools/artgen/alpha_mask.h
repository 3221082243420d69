#pragma once
// Coverage masks (0..1 per pixel) drawn with cairo, and the blur that softens the shadow.

#include <cairo.h>

#include <functional>
#include <vector>

struct AlphaMask {
  int width = 0;
  int height = 0;
  std::vector<float> coverage;

  float& At(int x, int y) { return coverage[static_cast<size_t>(y) * width + x]; }
  float At(int x, int y) const { return coverage[static_cast<size_t>(y) * width + x]; }
};

// Runs draw on an 8-bit alpha surface of the given size and returns its coverage.
AlphaMask DrawMask(int width, int height, const std::function<void(cairo_t*)>& draw);

// Gaussian blur, separable, edges treated as empty.
AlphaMask Blur(const AlphaMask& mask, double sigma);

// An 8-bit alpha surface holding coverage * scale, for cairo_mask_surface.
cairo_surface_t* ToAlphaSurface(const AlphaMask& mask, double scale);
