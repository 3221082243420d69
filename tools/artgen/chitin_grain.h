#pragma once
// A faint mottling of the body's colour, fixed to the body so that it turns with it.

#include <cairo.h>

#include <functional>

#include "alpha_mask.h"
#include "rgba_image.h"

// Darkens or lightens each pixel covered by the body by a few percent, by a smooth noise
// sampled at the pixel's place on the body. frameToModel maps frame pixels to model space.
void AddChitinGrain(RgbaImage& image, const AlphaMask& bodyCoverage,
                    const cairo_matrix_t& frameToModel);

// The map from image pixels to model space for AddChitinGrain: the inverse of the transform
// that `place` sets on a cairo context to draw the model into the image.
cairo_matrix_t PixelToModel(const std::function<void(cairo_t*)>& place);
