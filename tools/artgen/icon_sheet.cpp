/*
 * Lays the icons out in four stacked rows on one cairo surface: every icon at its own size on
 * light, then on dark, then the smaller ones enlarged on light and on dark. A cairo surface has a
 * fixed size, so DrawIconSheet measures everything first, and its sums must agree with the space
 * that DrawRow really takes. The rows work on pointers into the caller's vector, which are used
 * only during the call.
 */
#include "icon_sheet.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kMargin = 12;
constexpr int kGap = 12;
constexpr int kLabelHeight = 16;
constexpr int kMagnifyUpTo = 64;
constexpr int kMagnification = 4;

struct Background {
  double r, g, b;
  double ink;  // grey level of the labels
};

constexpr Background kLight{0.93, 0.93, 0.90, 0.25};
constexpr Background kDark{0.16, 0.17, 0.19, 0.80};

// One row: the icons side by side at the given magnification, each under its size in pixels.
// Returns the row's height.
int DrawRow(cairo_t* cr, const std::vector<const RgbaImage*>& icons, int magnification,
            const Background& background, int top, int width) {
  int height = 0;
  for (const RgbaImage* icon : icons) height = std::max(height, icon->height * magnification);
  // DrawIconSheet repeats this sum to size the surface, so change both together. A 64-pixel icon
  // magnified 4 times gives 256 + 16 + 24 = 296.
  height += kLabelHeight + 2 * kMargin;
  cairo_set_source_rgb(cr, background.r, background.g, background.b);
  cairo_rectangle(cr, 0, top, width, height);
  cairo_fill(cr);
  int left = kMargin;
  for (const RgbaImage* icon : icons) {
    cairo_set_source_rgb(cr, background.ink, background.ink, background.ink);
    // The point is the text's baseline, which leaves 6 of the label's 16 pixels below it for
    // descenders.
    cairo_move_to(cr, left, top + kMargin + 10);
    cairo_show_text(cr, std::to_string(icon->width).c_str());
    cairo_surface_t* image = ToCairoSurface(*icon);
    cairo_save(cr);
    // Translating before scaling keeps the offset in sheet pixels; the other way round it would be
    // magnified too.
    cairo_translate(cr, left, top + kMargin + kLabelHeight);
    cairo_scale(cr, magnification, magnification);
    cairo_set_source_surface(cr, image, 0, 0);
    // Keeps each enlarged pixel a hard-edged square instead of a blur. The filter belongs to the
    // source pattern, so it must be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
    left += icon->width * magnification + kGap;
  }
  return height;
}

int RowWidth(const std::vector<const RgbaImage*>& icons, int magnification) {
  // The loop adds a gap after each icon, one more than lie between them, so one is taken off here.
  // Widths 16 and 20 unmagnified give 12 + 28 + 32 = 72.
  int width = 2 * kMargin - kGap;
  for (const RgbaImage* icon : icons) width += icon->width * magnification + kGap;
  return width;
}

}  // namespace

RgbaImage DrawIconSheet(const std::vector<RgbaImage>& icons) {
  std::vector<const RgbaImage*> all, magnified;
  for (const RgbaImage& icon : icons) {
    all.push_back(&icon);
    if (icon.width <= kMagnifyUpTo) magnified.push_back(&icon);
  }
  // Either row can be the wider one: the eight sizes of kIconSizes need 608 pixels plain, and the
  // seven magnified ones 1072.
  const int width = std::max(RowWidth(all, 1), RowWidth(magnified, kMagnification));
  int maxSide = 0, maxMagnified = 0;
  for (const RgbaImage* icon : all) maxSide = std::max(maxSide, icon->height);
  for (const RgbaImage* icon : magnified) maxMagnified = std::max(maxMagnified, icon->height);
  const int rowHeight = maxSide + kLabelHeight + 2 * kMargin;
  const int magnifiedHeight = maxMagnified * kMagnification + kLabelHeight + 2 * kMargin;
  const int height = 2 * rowHeight + 2 * magnifiedHeight;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  int top = 0;
  top += DrawRow(cr, all, 1, kLight, top, width);
  top += DrawRow(cr, all, 1, kDark, top, width);
  top += DrawRow(cr, magnified, kMagnification, kLight, top, width);
  DrawRow(cr, magnified, kMagnification, kDark, top, width);
  cairo_destroy(cr);
  RgbaImage sheet = FromCairoSurface(surface);
  cairo_surface_destroy(surface);
  return sheet;
}
