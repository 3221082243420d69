#include "roach_body.h"

#include <algorithm>
#include <cmath>

#include "geometry.h"
#include "palette.h"

namespace {

// Wing covers together: an oval, widest just behind the shield, blunt in front where it
// slides under the shield, rounded at the tips.
constexpr double kWingFront = 12.5;
constexpr double kWingTip = -26.0;
constexpr double kWingWidest = -4.0;
constexpr double kWingHalfWidth = 10.55;

double WingHalfWidth(double x) {
  const bool front = x > kWingWidest;
  const double reach = front ? kWingFront - kWingWidest : kWingWidest - kWingTip;
  const double exponent = front ? 3.0 : 1.8;
  const double u = std::min(1.0, std::abs(x - kWingWidest) / reach);
  return kWingHalfWidth * std::pow(1 - std::pow(u, exponent), 1 / exponent);
}

// Where the upper (left) wing's inner edge lies: right of the midline, drifting towards the
// right edge near the tips, as folded cockroach wings overlap.
double SeamY(double x) {
  const double drift = x < -8 ? 0.30 * (-8 - x) : 0.0;
  return std::min(1.2 + 0.06 * (kWingFront - x) + drift, WingHalfWidth(x) - 0.6);
}

constexpr int kOutlineSteps = 48;

void OutlineSide(cairo_t* cr, double side, bool frontToBack) {
  for (int i = 0; i <= kOutlineSteps; ++i) {
    const double t = static_cast<double>(i) / kOutlineSteps;
    // Denser near the ends, where the outline turns.
    const double eased = (1 - std::cos(M_PI * t)) / 2;
    const double x = frontToBack ? kWingFront + (kWingTip - kWingFront) * eased
                                 : kWingTip + (kWingFront - kWingTip) * eased;
    cairo_line_to(cr, x, side * WingHalfWidth(x));
  }
}

void WingsPath(cairo_t* cr) {
  cairo_new_path(cr);
  OutlineSide(cr, -1, true);
  OutlineSide(cr, +1, false);
  cairo_close_path(cr);
}

void SeamPath(cairo_t* cr) {
  cairo_new_path(cr);
  for (int i = 0; i <= kOutlineSteps; ++i) {
    const double t = static_cast<double>(i) / kOutlineSteps;
    const double x = kWingTip + 1.2 + (9.0 - kWingTip - 1.2) * (1 - std::cos(M_PI * t)) / 2;
    cairo_line_to(cr, x, SeamY(x));
  }
}

// Head shield: the front of an ellipse closed by a rear edge that bulges back over the wings.
constexpr Point kShieldCentre{14.5, 0.0};
constexpr double kShieldRadiusX = 10.6;
constexpr double kShieldRadiusY = 10.1;
constexpr double kShieldCornerDegrees = 96.0;

void ShieldPath(cairo_t* cr, double inset) {
  const double rx = kShieldRadiusX - inset, ry = kShieldRadiusY - inset;
  const double corner = Radians(kShieldCornerDegrees);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kShieldCentre.x, kShieldCentre.y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, -corner, corner);
  cairo_restore(cr);
  const Point rightCorner{kShieldCentre.x + rx * std::cos(corner), ry * std::sin(corner)};
  const double rearBulge = 3.0 - inset * 0.4;
  cairo_curve_to(cr, rightCorner.x - rearBulge, rightCorner.y * 0.5,
                 rightCorner.x - rearBulge, -rightCorner.y * 0.5, rightCorner.x, -rightCorner.y);
  cairo_close_path(cr);
}

constexpr Point kHeadCentre{23.0, 0.0};
constexpr double kHeadRadiusX = 3.8;
constexpr double kHeadRadiusY = 4.0;

void HeadPath(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kHeadCentre.x, kHeadCentre.y);
  cairo_scale(cr, kHeadRadiusX, kHeadRadiusY);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void Ellipse(cairo_t* cr, Point centre, double rx, double ry, double radians) {
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_rotate(cr, radians);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void PaintWingShading(cairo_t* cr) {
  cairo_pattern_t* along = cairo_pattern_create_linear(kWingFront, 0, kWingTip, 0);
  AddStop(along, 0.00, palette::kWingBase);
  AddStop(along, 0.40, palette::kWingMiddle);
  AddStop(along, 0.68, palette::kWingLate);
  AddStop(along, 1.00, palette::kWingTip);
  cairo_set_source(cr, along);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(along);

  // Darker along the middle of the back, where the wings lie over the body.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_scale(cr, 2.6, 1.0);
  cairo_pattern_t* middle = cairo_pattern_create_radial(1.0, 0, 0, 1.0, 0, 7.5);
  AddStop(middle, 0.0, palette::kWingBase, 0.55);
  AddStop(middle, 1.0, palette::kWingBase, 0.0);
  cairo_set_source(cr, middle);
  cairo_paint(cr);
  cairo_pattern_destroy(middle);
  cairo_restore(cr);
}

void PaintWingGloss(cairo_t* cr, double side) {
  // A broad soft sheen on each wing, as on polished chitin.
  cairo_save(cr);
  cairo_translate(cr, -5.0, side * 4.5);
  cairo_scale(cr, 3.6, 1.0);
  cairo_pattern_t* gloss = cairo_pattern_create_radial(0, 0, 0, 0, 0, 4.5);
  cairo_pattern_add_color_stop_rgba(gloss, 0.0, 1, 0.9, 0.75, 0.16);
  cairo_pattern_add_color_stop_rgba(gloss, 1.0, 1, 0.9, 0.75, 0.0);
  cairo_set_source(cr, gloss);
  cairo_paint(cr);
  cairo_pattern_destroy(gloss);
  cairo_restore(cr);
}

// Faint lengthwise veins, from the wing base fanning out towards the tip.
void PaintVeins(cairo_t* cr, double side) {
  cairo_set_source_rgba(cr, palette::kWingSeam.r, palette::kWingSeam.g, palette::kWingSeam.b,
                        0.22);
  cairo_set_line_width(cr, 0.5);
  for (double lateral : {3.5, 6.5, 9.0}) {
    cairo_move_to(cr, kWingFront - 2, side * lateral * 0.8);
    cairo_curve_to(cr, -6, side * lateral * 1.05, -16, side * lateral * 0.95, -24,
                   side * lateral * 0.55);
    cairo_stroke(cr);
  }
}

void PaintWings(cairo_t* cr) {
  WingsPath(cr);
  PaintWingShading(cr);
  cairo_new_path(cr);

  cairo_save(cr);
  WingsPath(cr);
  cairo_clip_preserve(cr);
  // The edges curve down out of the light.
  cairo_set_source_rgba(cr, palette::kWingBase.r, palette::kWingBase.g, palette::kWingBase.b, 0.4);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  PaintVeins(cr, -1);
  PaintVeins(cr, +1);
  // The upper wing's edge casts a thin dark line on the lower wing.
  SeamPath(cr);
  SetColour(cr, palette::kWingSeam);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  PaintWingGloss(cr, -1);
  PaintWingGloss(cr, +1);
  cairo_restore(cr);
}

void PaintShield(cairo_t* cr) {
  ShieldPath(cr, 0);
  SetColour(cr, palette::kShieldRim);
  cairo_fill(cr);

  // The dark disc leaves a broad pale rim at the front and sides and a thin one at the rear.
  cairo_save(cr);
  cairo_translate(cr, -0.8, 0);
  ShieldPath(cr, 2.0);
  cairo_restore(cr);
  cairo_pattern_t* disc = cairo_pattern_create_radial(13.5, 0, 0, 13.5, 0, 9.0);
  AddStop(disc, 0.0, palette::kShieldLobe);
  AddStop(disc, 1.0, palette::kShieldDisc);
  cairo_set_source(cr, disc);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(disc);
  // A soft border between disc and rim.
  cairo_set_source_rgba(cr, palette::kShieldDisc.r, palette::kShieldDisc.g, palette::kShieldDisc.b,
                        0.45);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);

  // Two dark lobes on the disc, the cockroach's mark.
  SetColour(cr, palette::kShieldLobe);
  Ellipse(cr, {14.0, -2.6}, 3.6, 2.0, Radians(-18));
  cairo_fill(cr);
  Ellipse(cr, {14.0, 2.6}, 3.6, 2.0, Radians(18));
  cairo_fill(cr);

  // A fine dark edge keeps the pale rim apart from a light background.
  ShieldPath(cr, 0.3);
  cairo_set_source_rgba(cr, palette::kShieldEdge.r, palette::kShieldEdge.g, palette::kShieldEdge.b,
                        0.55);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
}

}  // namespace

void FillBodySilhouette(cairo_t* cr) {
  HeadPath(cr);
  cairo_fill(cr);
  WingsPath(cr);
  cairo_fill(cr);
  ShieldPath(cr, 0);
  cairo_fill(cr);
}

void PaintHead(cairo_t* cr) {
  HeadPath(cr);
  SetColour(cr, palette::kHead);
  cairo_fill(cr);
  SetColour(cr, palette::kEye);
  Ellipse(cr, {24.0, -2.9}, 1.5, 1.0, Radians(-40));
  cairo_fill(cr);
  Ellipse(cr, {24.0, 2.9}, 1.5, 1.0, Radians(40));
  cairo_fill(cr);
}

void PaintWingsAndShield(cairo_t* cr) {
  PaintWings(cr);
  // The shield lies over the wing bases and darkens them just behind its rear edge.
  cairo_save(cr);
  WingsPath(cr);
  cairo_clip(cr);
  cairo_translate(cr, -1.0, 0);
  ShieldPath(cr, 0);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  cairo_restore(cr);
  PaintShield(cr);
}
