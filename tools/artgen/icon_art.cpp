#include "icon_art.h"

#include <cairo.h>

#include "alpha_mask.h"
#include "palette.h"
#include "roach_appendages.h"
#include "roach_body.h"
#include "roach_placement.h"
#include "roach_pose.h"

namespace {

constexpr double kFacingUp = -M_PI / 2;

RgbaImage Render(int size, void (*paint)(cairo_t*)) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  RgbaImage image = FromCairoSurface(surface);
  cairo_surface_destroy(surface);
  return image;
}

void Paint48(cairo_t* cr) {
  constexpr int kSize = 48;
  constexpr Point kCentre{24, 24.5};
  constexpr double kScale = 0.5;
  RoachPose pose = PoseAt(0);
  pose.lineWeight = 1.9;

  const AlphaMask shadow = Blur(DrawMask(kSize, kSize,
                                         [&](cairo_t* mask) {
                                           PlaceInsect(mask, kCentre + Point{1.5, 2.0}, kScale,
                                                       kFacingUp);
                                           FillBodySilhouette(mask);
                                         }),
                                1.0);
  cairo_surface_t* shadowSurface = ToAlphaSurface(shadow, 0.4);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_mask_surface(cr, shadowSurface, 0, 0);
  cairo_surface_destroy(shadowSurface);

  PlaceInsect(cr, kCentre, kScale, kFacingUp);
  PaintLegs(cr, pose);
  PaintHead(cr);
  PaintAntennae(cr, pose);
  PaintWingsAndShield(cr);
}

// Drawn pixel by pixel: at this size every pixel is a decision. Facing up.
constexpr const char* kIcon16[16] = {
    ".a............a.",
    "..a..........a..",
    "...a........a...",
    "....aa.hh.aa....",
    ".l....RRRR....l.",
    "..l..RDDDDR..l..",
    "...llRDDDDRll...",
    ".....RDDDDR.....",
    ".....eWWsWe.....",
    "..lllewwswelll..",
    ".l...ewwswe...l.",
    ".....emmsme.....",
    "...llemmsmell...",
    "..l..emmsme..l..",
    ".l...ettste...l.",
    "l.....tttt.....l",
};

struct PixelColour {
  char key;
  uint8_t r, g, b;
};

constexpr PixelColour kIcon16Colours[] = {
    {'a', 120, 72, 36},   // antenna
    {'l', 118, 76, 42},   // leg
    {'h', 60, 34, 18},    // head
    {'R', 214, 178, 116}, // shield rim
    {'D', 52, 30, 16},    // shield disc
    {'e', 92, 38, 16},    // wing edge
    {'W', 84, 34, 15},    // wing base
    {'w', 128, 54, 22},   // wing
    {'m', 172, 94, 40},   // wing, towards the tip
    {'t', 218, 156, 82},  // amber wing tip
    {'s', 48, 20, 9},     // seam between the wings
};

}  // namespace

RgbaImage DrawIcon48() { return Render(48, Paint48); }

RgbaImage DrawIcon16() {
  RgbaImage image(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      for (const PixelColour& colour : kIcon16Colours) {
        if (kIcon16[y][x] != colour.key) continue;
        uint8_t* p = image.At(x, y);
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
        p[3] = 255;
      }
    }
  }
  return image;
}
