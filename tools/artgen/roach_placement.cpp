/*
 * Takes the area centroid of the filled body, without legs or antennae, and makes it the pivot
 * that the insect turns and scales about.
 */
#include "roach_placement.h"

#include "alpha_mask.h"
#include "roach_body.h"

namespace {

// The centre of the body's outline in model space, measured on a fine raster.
Point BodyCentre() {
  constexpr int kSupersample = 8;
  // The outline spans x -26 to 26.8 and y within 10.55; anything past these bounds would be cut
  // off and shift the centroid.
  constexpr int kHalfWidth = 32, kHalfHeight = 16;
  const AlphaMask mask =
      DrawMask(2 * kHalfWidth * kSupersample, 2 * kHalfHeight * kSupersample, [](cairo_t* cr) {
        cairo_scale(cr, kSupersample, kSupersample);
        cairo_translate(cr, kHalfWidth, kHalfHeight);
        FillBodySilhouette(cr);
      });
  double sum = 0, sumX = 0, sumY = 0;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      const double w = mask.At(x, y);
      sum += w;
      sumX += w * (x + 0.5);
      sumY += w * (y + 0.5);
    }
  }
  // Undoes the drawing transform: pixel position 256 gives 256 / 8 - 32 = 0.
  return {sumX / sum / kSupersample - kHalfWidth, sumY / sum / kSupersample - kHalfHeight};
}

}  // namespace

void PlaceInsect(cairo_t* cr, Point centre, double scale, double facingRadians) {
  // Rasterised on the first call only.
  static const Point bodyCentre = BodyCentre();
  // Points meet these calls last to first: centred, turned, scaled, then moved.
  cairo_translate(cr, centre.x, centre.y);
  cairo_scale(cr, scale, scale);
  cairo_rotate(cr, facingRadians);
  cairo_translate(cr, -bodyCentre.x, -bodyCentre.y);
}
