#include "hero_picture.h"

#include <cairo.h>

#include "palette.h"
#include "base/mul_div.h"

namespace {

const Colour kOutline = Rgb(40, 32, 44);
const Colour kSkin = Rgb(246, 200, 160);
const Colour kSkinShade = Rgb(224, 170, 128);
const Colour kHair = Rgb(58, 40, 30);
const Colour kSuit = Rgb(52, 104, 196);
const Colour kSuitShade = Rgb(38, 78, 156);
const Colour kCape = Rgb(214, 48, 48);
const Colour kCapeShade = Rgb(160, 30, 36);
const Colour kGold = Rgb(250, 204, 60);
const Colour kLaptop = Rgb(150, 156, 168);
const Colour kLaptopDark = Rgb(92, 98, 110);
const Colour kScreen = Rgb(236, 242, 250);

constexpr double kLine = 1.4;

// Fill with a colour and ink the outline, the cartoon way.
void FillAndInk(cairo_t* cr, const Colour& fill) {
  SetColour(cr, fill);
  cairo_fill_preserve(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
}

// Strokes the current path as a suit sleeve: the outline colour with the suit inside it.
void StrokeSleeve(cairo_t* cr) {
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 10.5);
  cairo_stroke_preserve(cr);
  SetColour(cr, kSuit);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979);
  cairo_restore(cr);
}

void Cape(cairo_t* cr) {
  cairo_move_to(cr, 26, 50);
  cairo_curve_to(cr, 14, 70, 6, 110, 3, 160);
  cairo_curve_to(cr, 14, 154, 22, 164, 32, 156);
  cairo_curve_to(cr, 40, 164, 50, 158, 58, 160);
  cairo_line_to(cr, 56, 56);
  cairo_close_path(cr);
  FillAndInk(cr, kCape);
  // Folds in the cloth.
  SetColour(cr, kCapeShade);
  cairo_set_line_width(cr, 2.0);
  cairo_move_to(cr, 18, 90);
  cairo_curve_to(cr, 14, 115, 12, 135, 12, 154);
  cairo_move_to(cr, 30, 110);
  cairo_curve_to(cr, 29, 130, 30, 145, 31, 154);
  cairo_stroke(cr);
}

void Legs(cairo_t* cr) {
  // Tights, then boots.
  cairo_move_to(cr, 30, 104);
  cairo_line_to(cr, 54, 104);
  cairo_line_to(cr, 53, 152);
  cairo_line_to(cr, 44, 152);
  cairo_line_to(cr, 42, 120);
  cairo_line_to(cr, 40, 152);
  cairo_line_to(cr, 31, 152);
  cairo_close_path(cr);
  FillAndInk(cr, kSuit);
  for (double x : {30.0, 43.5}) {
    cairo_move_to(cr, x, 146);
    cairo_line_to(cr, x + 10.5, 146);
    cairo_line_to(cr, x + 11, 165);
    cairo_curve_to(cr, x + 11, 170, x + 9, 171, x + 6, 171);
    cairo_line_to(cr, x - 2, 171);
    cairo_curve_to(cr, x - 5, 171, x - 5, 166, x - 1, 165);
    cairo_close_path(cr);
    FillAndInk(cr, kCape);
  }
}

void Torso(cairo_t* cr) {
  cairo_move_to(cr, 24, 52);
  cairo_curve_to(cr, 30, 47, 54, 47, 60, 52);
  cairo_line_to(cr, 56, 100);
  cairo_line_to(cr, 29, 100);
  cairo_close_path(cr);
  FillAndInk(cr, kSuit);
  // Shading on the side away from the light.
  SetColour(cr, kSuitShade);
  cairo_move_to(cr, 50, 54);
  cairo_curve_to(cr, 54, 70, 54, 86, 53, 98);
  cairo_line_to(cr, 55.5, 98);
  cairo_line_to(cr, 58.5, 54);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Chest emblem: a gold shield.
  cairo_move_to(cr, 34, 62);
  cairo_line_to(cr, 50, 62);
  cairo_line_to(cr, 48, 72);
  cairo_line_to(cr, 42, 78);
  cairo_line_to(cr, 36, 72);
  cairo_close_path(cr);
  FillAndInk(cr, kGold);
  SetColour(cr, kCape);
  cairo_move_to(cr, 42, 65);
  cairo_line_to(cr, 38.5, 70);
  cairo_line_to(cr, 42, 70);
  cairo_line_to(cr, 40.5, 75);
  cairo_line_to(cr, 45.5, 68.5);
  cairo_line_to(cr, 42.5, 68.5);
  cairo_line_to(cr, 45, 65);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Belt with buckle.
  cairo_rectangle(cr, 28.5, 98, 28, 7);
  FillAndInk(cr, kGold);
  cairo_rectangle(cr, 39, 97.5, 7, 8);
  FillAndInk(cr, kGold);
}

void Head(cairo_t* cr) {
  cairo_rectangle(cr, 37, 40, 10, 9);  // neck
  FillAndInk(cr, kSkinShade);
  Ellipse(cr, 42, 28, 13, 14.5);
  FillAndInk(cr, kSkin);
  // Hair: a swept quiff.
  cairo_move_to(cr, 29, 27);
  cairo_curve_to(cr, 27, 12, 40, 8, 48, 11);
  cairo_curve_to(cr, 54, 12, 57, 18, 55.5, 26);
  cairo_curve_to(cr, 52, 20, 46, 19, 42, 17);
  cairo_curve_to(cr, 38, 22, 33, 22, 29, 27);
  cairo_close_path(cr);
  FillAndInk(cr, kHair);
  // Domino mask with eyes.
  cairo_move_to(cr, 31, 27);
  cairo_curve_to(cr, 35, 23, 49, 23, 53, 27);
  cairo_curve_to(cr, 52, 32, 46, 33, 42, 30);
  cairo_curve_to(cr, 38, 33, 32, 32, 31, 27);
  cairo_close_path(cr);
  FillAndInk(cr, kSuitShade);
  cairo_set_source_rgb(cr, 1, 1, 1);
  Ellipse(cr, 37, 27.5, 2.6, 1.9);
  Ellipse(cr, 47, 27.5, 2.6, 1.9);
  cairo_fill(cr);
  SetColour(cr, kOutline);
  Ellipse(cr, 37.6, 27.7, 1.1, 1.2);
  Ellipse(cr, 47.6, 27.7, 1.1, 1.2);
  cairo_fill(cr);
  // A broad grin.
  cairo_move_to(cr, 36, 35);
  cairo_curve_to(cr, 39, 40, 46, 40, 49, 35);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// The arm nearer the viewer's left, raised with the thumb up.
void ThumbsUpArm(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 26, 55);
  cairo_line_to(cr, 12, 66);
  cairo_line_to(cr, 12, 46);
  StrokeSleeve(cr);
  // Gold cuff.
  cairo_rectangle(cr, 7, 42, 10, 5);
  FillAndInk(cr, kGold);
  // Fist with the thumb pointing up.
  cairo_move_to(cr, 6, 42);
  cairo_curve_to(cr, 4, 36, 6, 31, 10, 31);
  cairo_line_to(cr, 10, 24);
  cairo_curve_to(cr, 10, 20, 15, 20, 15, 24);
  cairo_line_to(cr, 15, 31);
  cairo_line_to(cr, 18, 31);
  cairo_curve_to(cr, 21, 33, 21, 40, 18, 42);
  cairo_close_path(cr);
  FillAndInk(cr, kSkin);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 0.9);
  for (double y : {34.5, 38.0}) {
    cairo_move_to(cr, 9, y);
    cairo_line_to(cr, 18.5, y);
  }
  cairo_stroke(cr);
}

// The open laptop held up in the other hand, screen towards the viewer.
void Laptop(cairo_t* cr) {
  constexpr double kBezel = 3.5;
  // Keyboard half, seen from below the hinge.
  cairo_move_to(cr, kScreenLeft - kBezel, kScreenTop + kScreenHeight + kBezel);
  cairo_line_to(cr, kScreenLeft + kScreenWidth + kBezel, kScreenTop + kScreenHeight + kBezel);
  cairo_line_to(cr, kScreenLeft + kScreenWidth + kBezel + 5, kScreenTop + kScreenHeight + 13);
  cairo_line_to(cr, kScreenLeft - kBezel - 6, kScreenTop + kScreenHeight + 13);
  cairo_close_path(cr);
  FillAndInk(cr, kLaptopDark);
  // Lid and screen.
  cairo_rectangle(cr, kScreenLeft - kBezel, kScreenTop - kBezel, kScreenWidth + 2 * kBezel,
                  kScreenHeight + 2 * kBezel);
  FillAndInk(cr, kLaptop);
  cairo_rectangle(cr, kScreenLeft, kScreenTop, kScreenWidth, kScreenHeight);
  SetColour(cr, kScreen);
  cairo_fill(cr);
  // The hand under the keyboard's near corner, and the arm reaching to it.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 58, 56);
  cairo_line_to(cr, 62, 80);
  cairo_line_to(cr, 62, 93);
  StrokeSleeve(cr);
  Ellipse(cr, 63, 95, 5.5, 4.5);
  FillAndInk(cr, kSkin);
}

}  // namespace

RgbaImage DrawHeroPicture(int pixelsPerInch) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, MulDivRounded(kPictureWidth, pixelsPerInch, 96),
                                                        MulDivRounded(kPictureHeight, pixelsPerInch, 96));
  cairo_t* cr = cairo_create(surface);
  // The model is in 96-DPI pixels; a larger resolution draws it afresh, not resampled.
  cairo_scale(cr, pixelsPerInch / 96.0, pixelsPerInch / 96.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // He stands on something: a soft shadow under the boots.
  Ellipse(cr, 40, 171, 24, 3.2);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
  cairo_fill(cr);
  Cape(cr);
  Legs(cr);
  Torso(cr);
  Head(cr);
  ThumbsUpArm(cr);
  Laptop(cr);
  cairo_destroy(cr);
  RgbaImage image = FromCairoSurface(surface);
  cairo_surface_destroy(surface);
  return image;
}
