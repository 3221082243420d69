#pragma once
// Puts the insect model on a drawing: its body's centre at a point, scaled and turned.

#include <cairo.h>

#include "geometry.h"

// After this, drawing in model space lands with the body's centre at `centre` (device
// pixels), `scale` device pixels per model unit, facing `facingRadians` clockwise from
// due right.
void PlaceInsect(cairo_t* cr, Point centre, double scale, double facingRadians);
