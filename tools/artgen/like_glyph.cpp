#include "like_glyph.h"

#include <cairo.h>

#include <cmath>

#include "palette.h"
#include "base/mul_div.h"

namespace {

const Colour kFaceTop = Rgb(250, 251, 253);
const Colour kFaceBottom = Rgb(222, 228, 238);
const Colour kBorder = Rgb(140, 156, 186);
const Colour kInk = Rgb(59, 89, 152);

void RoundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// `width` and `height` in model units: the image's pixels over the scale, so that the face
// fills the image whose size was rounded.
void Face(cairo_t* cr, double width, double height) {
  RoundedRectangle(cr, 0.5, 0.5, width - 1, height - 1, 4);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
  AddStop(gradient, 0, kFaceTop);
  AddStop(gradient, 1, kFaceBottom);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
  SetColour(cr, kBorder);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// A hand with the thumb up, its cuff to the left, about 12 pixels square.
void ThumbsUp(cairo_t* cr) {
  SetColour(cr, kInk);
  cairo_rectangle(cr, 5, 10, 3, 8);  // cuff
  cairo_fill(cr);
  cairo_move_to(cr, 9, 10);
  cairo_line_to(cr, 11.5, 10);
  cairo_line_to(cr, 13.5, 5.5);
  cairo_curve_to(cr, 14, 3.5, 16.5, 3.8, 16.3, 6);
  cairo_line_to(cr, 15.5, 9.2);
  cairo_line_to(cr, 19.2, 9.2);
  cairo_curve_to(cr, 20.6, 9.2, 21, 10.6, 20.3, 11.5);
  cairo_curve_to(cr, 21.2, 12.2, 21, 13.6, 20, 14);
  cairo_curve_to(cr, 20.8, 14.8, 20.5, 16, 19.5, 16.3);
  cairo_curve_to(cr, 19.9, 17.2, 19.4, 18.2, 18.2, 18.2);
  cairo_line_to(cr, 9, 18.2);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// `scale`: image pixels per model unit; the word starts on a whole image pixel.
void Word(cairo_t* cr, double scale) {
  SetColour(cr, kInk);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 10);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  // Centred in the space right of the hand.
  constexpr double kLeft = 22, kRight = kGlyphWidth - 3;
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "Like", &extents);
  const double x = std::round(scale * (kLeft + (kRight - kLeft - extents.width) / 2 - extents.x_bearing)) / scale;
  cairo_move_to(cr, x, 15.5);
  cairo_show_text(cr, "Like");
}

}  // namespace

RgbaImage DrawLikeGlyph(int pixelsPerInch) {
  const int width = MulDivRounded(kGlyphWidth, pixelsPerInch, 96);
  const int height = MulDivRounded(kGlyphHeight, pixelsPerInch, 96);
  const double scale = pixelsPerInch / 96.0;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);  // the transparent colour around the face
  cairo_paint(cr);
  // The model is in 96-DPI pixels; a larger resolution draws it afresh, not resampled.
  cairo_scale(cr, scale, scale);
  Face(cr, width / scale, height / scale);
  ThumbsUp(cr);
  Word(cr, scale);
  cairo_destroy(cr);
  RgbaImage image = FromCairoSurface(surface);
  cairo_surface_destroy(surface);
  return image;
}
