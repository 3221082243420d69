/*
 * Lays out the frames as a grid in two stacked panels, one per background, and returns the sheet
 * as one image. The panel size and the positions in DrawPanel derive from the same cell and margin
 * constants, so a change to the layout has to be made in both. The frames come from the caller's
 * lookup, which is asked for each heading, frame and size once per panel.
 */
#include "contact_sheet.h"

#include <string>

namespace {

constexpr int kLabelWidth = 34;
constexpr int kTitleHeight = 22;
constexpr int kCellPadding = 2;
constexpr int kSizeGap = 14;

struct Background {
  double r, g, b;
  double ink;  // grey level of the labels
  const char* title;
};

constexpr Background kBackgrounds[2] = {
    {0.93, 0.93, 0.90, 0.25, "on a light background"},
    {0.16, 0.17, 0.19, 0.80, "on a dark background"},
};

int Cell(FrameSize size) { return FrameBoxSize(size) + kCellPadding; }

// With boxes of 90 and 80 pixels this is 34 + 10 * (92 + 82) + 14 = 1788.
int PanelWidth() {
  return kLabelWidth + kFrameCount * (Cell(FrameSize::kLarge) + Cell(FrameSize::kSmall)) +
         kSizeGap;
}
int PanelHeight() { return kTitleHeight + kHeadingCount * Cell(FrameSize::kLarge); }

void Label(cairo_t* cr, double x, double y, const std::string& text, double ink) {
  cairo_set_source_rgb(cr, ink, ink, ink);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void DrawPanel(cairo_t* cr, const FrameLookup& frames, const Background& background) {
  cairo_set_source_rgb(cr, background.r, background.g, background.b);
  cairo_rectangle(cr, 0, 0, PanelWidth(), PanelHeight());
  cairo_fill(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  const int smallLeft = kLabelWidth + kFrameCount * Cell(FrameSize::kLarge) + kSizeGap;
  Label(cr, kLabelWidth, 15, std::string("large, frames 1-10, ") + background.title,
        background.ink);
  Label(cr, smallLeft, 15, "small, frames 1-10", background.ink);
  for (int heading = 1; heading <= kHeadingCount; ++heading) {
    // Rows are spaced by the large cell for both sizes, so a heading's small frames start level
    // with its large ones.
    const int top = kTitleHeight + (heading - 1) * Cell(FrameSize::kLarge);
    Label(cr, 4, top + Cell(FrameSize::kLarge) / 2 + 4, "h" + std::to_string(heading),
          background.ink);
    for (int frame = 1; frame <= kFrameCount; ++frame) {
      for (FrameSize size : {FrameSize::kLarge, FrameSize::kSmall}) {
        // Frames count from 1: small frame 3 starts at 968 + 2 * 82 = 1132.
        const int left = (size == FrameSize::kLarge ? kLabelWidth : smallLeft) +
                         (frame - 1) * Cell(size);
        cairo_surface_t* image = ToCairoSurface(frames(heading, frame, size));
        cairo_set_source_surface(cr, image, left, top);
        cairo_paint(cr);
        // The context holds its own reference to the source, so this one can be dropped at once
        // and surfaces do not pile up over the 600 draws.
        cairo_surface_destroy(image);
      }
    }
  }
}

}  // namespace

RgbaImage DrawContactSheet(const FrameLookup& frames) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, PanelWidth(), 2 * PanelHeight());
  cairo_t* cr = cairo_create(surface);
  for (int panel = 0; panel < 2; ++panel) {
    cairo_save(cr);
    // DrawPanel works from its own top left corner; the second panel's lies 1402 pixels down.
    cairo_translate(cr, 0, panel * PanelHeight());
    DrawPanel(cr, frames, kBackgrounds[panel]);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  RgbaImage sheet = FromCairoSurface(surface);
  cairo_surface_destroy(surface);
  return sheet;
}
