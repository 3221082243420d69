#include "frame_renderer.h"

#include <algorithm>
#include <cmath>

#include "alpha_mask.h"
#include "chitin_grain.h"
#include "geometry.h"
#include "roach_appendages.h"
#include "roach_body.h"
#include "roach_placement.h"
#include "roach_pose.h"

namespace {

// Heading 1 faces a little clockwise of due right; each heading turns 24 degrees further.
constexpr double kFirstFacingDegrees = 5.0;
constexpr double kHeadingStepDegrees = 24.0;

// Light from the upper left: the body's shadow falls down and to the right, whatever the
// heading, soft and at most half dark.
constexpr Point kShadowOffset{5.0, 7.0};
constexpr double kShadowBlurSigma = 1.6;
constexpr float kShadowOpacity = 0.5f;

// Legs stand on the ground, so their shadows fall close beside them. Only in the large
// frames: at 80 pixels a shadow one pixel beside a leg one pixel wide just thickens the leg.
constexpr Point kLegShadowOffset{1.2, 1.7};
constexpr double kLegShadowBlurSigma = 0.9;
constexpr float kLegShadowOpacity = 0.3f;

// Legs and antennae are thin enough to let a little of the background through; this also
// keeps the fully opaque pixels to the body itself.
constexpr double kAppendageOpacity = 0.92;

constexpr double kSmallScale = 80.0 / 90.0;

struct Placement {
  int box;
  double scale;
  double facing;  // radians, clockwise from due right
};

// Body centre to box centre, then shifted by offset (in frame pixels).
void PlaceModel(cairo_t* cr, const Placement& place, Point offset) {
  PlaceInsect(cr, {place.box / 2.0 + offset.x, place.box / 2.0 + offset.y}, place.scale,
              place.facing);
}

AlphaMask ShadowOf(const Placement& place, Point offset, double sigma,
                   void (*draw)(cairo_t*, const RoachPose&), const RoachPose& pose) {
  const AlphaMask sharp = DrawMask(place.box, place.box, [&](cairo_t* cr) {
    PlaceModel(cr, place, offset * place.scale);
    draw(cr, pose);
  });
  return Blur(sharp, sigma * place.scale);
}

void BodySilhouette(cairo_t* cr, const RoachPose&) { FillBodySilhouette(cr); }

AlphaMask CastShadow(const Placement& place, const RoachPose& pose, bool withLegs) {
  AlphaMask shadow = ShadowOf(place, kShadowOffset, kShadowBlurSigma, BodySilhouette, pose);
  for (float& value : shadow.coverage) value *= kShadowOpacity;
  if (!withLegs) return shadow;
  const AlphaMask legs = ShadowOf(place, kLegShadowOffset, kLegShadowBlurSigma, PaintLegs, pose);
  // Where shadows overlap the ground is no darker: the light is blocked either way.
  for (size_t i = 0; i < shadow.coverage.size(); ++i) {
    shadow.coverage[i] = std::max(shadow.coverage[i], legs.coverage[i] * kLegShadowOpacity);
  }
  return shadow;
}

void PaintAppendageLayer(cairo_t* cr, void (*draw)(cairo_t*, const RoachPose&),
                         const RoachPose& pose) {
  cairo_push_group(cr);
  draw(cr, pose);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, kAppendageOpacity);
}

// Shadow, then from the ground up: legs, head, antennae, wing covers and head shield.
void PaintFrame(cairo_t* cr, const Placement& place, const RoachPose& pose,
                const AlphaMask& shadow) {
  cairo_surface_t* shadowSurface = ToAlphaSurface(shadow, 1.0);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_mask_surface(cr, shadowSurface, 0, 0);
  cairo_surface_destroy(shadowSurface);

  PlaceModel(cr, place, {0, 0});
  PaintAppendageLayer(cr, PaintLegs, pose);
  PaintHead(cr);
  PaintAppendageLayer(cr, PaintAntennae, pose);
  PaintWingsAndShield(cr);
}

}  // namespace

int FrameBoxSize(FrameSize size, double scale) {
  return static_cast<int>(std::lround((size == FrameSize::kLarge ? 90 : 80) * scale));
}

RgbaImage RenderFrame(int heading, int frame, FrameSize size, double scale) {
  const Placement place{FrameBoxSize(size, scale),
                        (size == FrameSize::kLarge ? 1.0 : kSmallScale) * scale,
                        Radians(kFirstFacingDegrees + (heading - 1) * kHeadingStepDegrees)};
  const RoachPose pose = PoseAt(frame - 1);
  const AlphaMask shadow = CastShadow(place, pose, size == FrameSize::kLarge);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, place.box, place.box);
  cairo_t* cr = cairo_create(surface);
  PaintFrame(cr, place, pose, shadow);
  cairo_destroy(cr);
  RgbaImage image = FromCairoSurface(surface);
  cairo_surface_destroy(surface);

  const AlphaMask body = DrawMask(place.box, place.box, [&](cairo_t* mask) {
    PlaceModel(mask, place, {0, 0});
    FillBodySilhouette(mask);
  });
  AddChitinGrain(image, body, PixelToModel([&](cairo_t* cr) { PlaceModel(cr, place, {0, 0}); }));
  return image;
}
