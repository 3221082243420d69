#pragma once
// A faint mottling of the body's colour, fixed to the body so that it turns with it.

#include <cairo.h>

#include "alpha_mask.h"
#include "rgba_image.h"

// Darkens or lightens each pixel covered by the body by a few percent, by a smooth noise
// sampled at the pixel's place on the body. frameToModel maps frame pixels to model space.
void AddChitinGrain(RgbaImage& image, const AlphaMask& bodyCoverage,
                    const cairo_matrix_t& frameToModel);
