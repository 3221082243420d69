#include "icon_art.h"

#include <cairo.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "alpha_mask.h"
#include "chitin_grain.h"
#include "palette.h"
#include "roach_appendages.h"
#include "roach_body.h"
#include "roach_placement.h"
#include "roach_pose.h"

namespace {

constexpr double kFacingUp = -M_PI / 2;

// How the insect model is drawn at one size. The 48-pixel drawing is the reference: the
// others place and shade it in proportion.
struct VectorIcon {
  int size;
  double lineWeight;  // legs and antennae, relative to the frames' (1.0)
  bool grain;         // the chitin's mottling, visible only at large sizes
};

// The smaller the icon, the bolder the legs and antennae, so that they stay about a pixel
// wide instead of fading into half-transparent smears.
constexpr VectorIcon kVectorIcons[] = {
    {32, 2.4, false},
    {40, 2.1, false},
    {48, 1.9, false},
    {64, 1.6, false},
    {256, 1.0, true},
};

constexpr int kReferenceSize = 48;
constexpr double kModelUnitsPerIcon = 96.0;  // the icon's width in model units
constexpr Point kReferenceShadowOffset{1.5, 2.0};
constexpr double kReferenceShadowBlur = 1.0;
constexpr double kShadowOpacity = 0.4;

// Body centre: a little below the middle, which leaves room for the antennae above.
Point IconCentre(int size) { return {size / 2.0, size / 2.0 + size / kModelUnitsPerIcon}; }

void PlaceIcon(cairo_t* cr, int size, Point offset) {
  PlaceInsect(cr, IconCentre(size) + offset, size / kModelUnitsPerIcon, kFacingUp);
}

void PaintVector(cairo_t* cr, const VectorIcon& icon) {
  const double ratio = static_cast<double>(icon.size) / kReferenceSize;
  RoachPose pose = PoseAt(0);
  pose.lineWeight = icon.lineWeight;

  const AlphaMask shadow = Blur(DrawMask(icon.size, icon.size,
                                         [&](cairo_t* mask) {
                                           PlaceIcon(mask, icon.size, kReferenceShadowOffset * ratio);
                                           FillBodySilhouette(mask);
                                         }),
                                kReferenceShadowBlur * ratio);
  cairo_surface_t* shadowSurface = ToAlphaSurface(shadow, kShadowOpacity);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_mask_surface(cr, shadowSurface, 0, 0);
  cairo_surface_destroy(shadowSurface);

  PlaceIcon(cr, icon.size, {0, 0});
  PaintLegs(cr, pose);
  PaintHead(cr);
  PaintAntennae(cr, pose);
  PaintWingsAndShield(cr);
}

RgbaImage RenderVector(const VectorIcon& icon) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, icon.size, icon.size);
  cairo_t* cr = cairo_create(surface);
  PaintVector(cr, icon);
  cairo_destroy(cr);
  RgbaImage image = FromCairoSurface(surface);
  cairo_surface_destroy(surface);
  if (icon.grain) {
    const AlphaMask body = DrawMask(icon.size, icon.size, [&](cairo_t* mask) {
      PlaceIcon(mask, icon.size, {0, 0});
      FillBodySilhouette(mask);
    });
    AddChitinGrain(image, body, PixelToModel([&](cairo_t* cr) { PlaceIcon(cr, icon.size, {0, 0}); }));
  }
  return image;
}

// Drawn pixel by pixel: at these sizes every pixel is a decision. Facing up; the seam
// between the wings lies right of the middle, as the left wing overlaps the right.
using PixelMap = std::vector<std::string_view>;

const PixelMap kIcon16 = {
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

const PixelMap kIcon20 = {
    ".a................a.",
    "..a..............a..",
    "...a............a...",
    "....a..........a....",
    ".....aa.hhhh.aa.....",
    ".l.....RRRRRR.....l.",
    "..l...RDDDDDDR...l..",
    "...ll.RDDDDDDR.ll...",
    ".....lRDDDDDDRl.....",
    "......RRDDDDRR......",
    "......eWWWsWWe......",
    "..llllewwwswwellll..",
    ".l....ewwwswwe....l.",
    "l.....ewwwswwe.....l",
    "......emmmsmme......",
    "....llemmmsmmell....",
    "...l..emmmsmme..l...",
    "..l...emmmsmme...l..",
    ".l....etttstte....l.",
    ".......tttttt.......",
};

const PixelMap kIcon24 = {
    ".a....................a.",
    "..a..................a..",
    "...a................a...",
    "....a..............a....",
    ".....aaaa.hhhh.aaaa.....",
    ".........RRRRRR.........",
    ".l......RRDDDDRR......l.",
    "..l....RDDDDDDDDR....l..",
    "...l...RDDDDDDDDR...l...",
    "....lllRDDDDDDDDRlll....",
    ".......RRDDDDDDRR.......",
    ".......eWWWWsWWWe.......",
    ".......ewwwwswwwe.......",
    "..lllllewwwwswwwelllll..",
    ".l.....ewwwwswwwe.....l.",
    "l......ewwwwswwwe......l",
    ".......emmmmsmmme.......",
    ".....llemmmmsmmmell.....",
    "....l..emmmmsmmme..l....",
    "...l...emmmmsmmme...l...",
    "..l....ettttsttte....l..",
    ".l......ttttsttt......l.",
    ".........tttttt.........",
    "........................",
};

struct PixelColour {
  char key;
  uint8_t r, g, b;
};

constexpr PixelColour kPixelColours[] = {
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

RgbaImage RenderPixels(const PixelMap& map) {
  const int size = static_cast<int>(map.size());
  RgbaImage image(size, size);
  for (int y = 0; y < size; ++y) {
    if (static_cast<int>(map[y].size()) != size)
      throw std::logic_error("icon row " + std::to_string(y) + " of the " + std::to_string(size) +
                             "-pixel map is " + std::to_string(map[y].size()) + " wide");
    for (int x = 0; x < size; ++x) {
      for (const PixelColour& colour : kPixelColours) {
        if (map[y][x] != colour.key) continue;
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

}  // namespace

RgbaImage DrawIcon(int size) {
  for (const PixelMap* map : {&kIcon16, &kIcon20, &kIcon24}) {
    if (static_cast<int>(map->size()) == size) return RenderPixels(*map);
  }
  for (const VectorIcon& icon : kVectorIcons) {
    if (icon.size == size) return RenderVector(icon);
  }
  throw std::invalid_argument("no icon drawing for " + std::to_string(size) + " pixels");
}
