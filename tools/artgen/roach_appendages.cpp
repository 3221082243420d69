/*
 * Strokes a pose's legs and antennae as straight round-capped lines, all of them through Segment.
 * Colour and cap are set on the context beforehand by the painting functions and stay set
 * afterwards. The pose's line weight scales the stroke widths but moves no point, so limbs grow
 * bolder without changing their posture.
 */
#include "roach_appendages.h"

#include "palette.h"

namespace {

// A cairo stroke has a single width, so each change of width needs a stroke of its own.
void Segment(cairo_t* cr, Point from, Point to, double width) {
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, from.x, from.y);
  cairo_line_to(cr, to.x, to.y);
  cairo_stroke(cr);
}

// A segment that narrows from one end to the other, drawn as short round-capped pieces.
void TaperedSegment(cairo_t* cr, Point from, Point to, double startWidth, double endWidth) {
  // Each piece takes the width at its middle: from 6 down to 3 the first is 5.75 wide and the last
  // 3.25.
  constexpr int kPieces = 6;
  for (int i = 0; i < kPieces; ++i) {
    const double t0 = static_cast<double>(i) / kPieces, t1 = static_cast<double>(i + 1) / kPieces;
    Segment(cr, Lerp(from, to, t0), Lerp(from, to, t1),
            startWidth + (endWidth - startWidth) * (t0 + t1) / 2);
  }
}

// Short spines along the tibia's outer side, pointing towards the foot.
void Spines(cairo_t* cr, const LegPose& leg, double weight) {
  // Unit vector from knee to ankle; the two must not coincide, or this divides by zero.
  const Point along = (leg.ankle - leg.knee) * (1.0 / Length(leg.ankle - leg.knee));
  for (double t : {0.35, 0.75}) {
    const Point root = Lerp(leg.knee, leg.ankle, t);
    for (double side : {-1.0, 1.0}) {
      // The tibia's direction turned by a right angle, to one side or the other, so each root
      // carries two spines.
      const Point out{-along.y * side, along.x * side};
      Segment(cr, root, root + along * 1.2 + out * 1.4, 0.45 * weight);
    }
  }
}

void PaintLeg(cairo_t* cr, const LegPose& leg, double weight) {
  const double femur = leg.thickness * weight;
  const double tibia = femur * 0.62;
  const double tarsus = femur * 0.42;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  // A darker rim first, then the pale core over it.
  const double rim = 0.5 * weight;
  // Each stroke here is wider than its core by `rim`, so half of that shows on either side. The
  // spines also come before the core, which covers their roots.
  SetColour(cr, palette::kLegEdge);
  Segment(cr, leg.coxaBase, leg.hip, femur * 1.4 + rim);
  TaperedSegment(cr, leg.hip, leg.knee, femur + rim, femur * 0.75 + rim);
  TaperedSegment(cr, leg.knee, leg.ankle, tibia + rim, tibia * 0.8 + rim);
  TaperedSegment(cr, leg.ankle, leg.footTip, tarsus + rim * 0.6, 0.3 * weight);
  Spines(cr, leg, weight);

  SetColour(cr, palette::kLegCore);
  Segment(cr, leg.coxaBase, leg.hip, femur * 1.4);
  TaperedSegment(cr, leg.hip, leg.knee, femur, femur * 0.75);
  SetColour(cr, palette::kTibiaCore);
  // The tarsus gets no core and keeps the darker edge colour.
  TaperedSegment(cr, leg.knee, leg.ankle, tibia, tibia * 0.8);
}

}  // namespace

void PaintLegs(cairo_t* cr, const RoachPose& pose) {
  for (const LegPose& leg : pose.legs) PaintLeg(cr, leg, pose.lineWeight);
}

void PaintAntennae(cairo_t* cr, const RoachPose& pose) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, palette::kAntenna);
  const double baseWidth = 1.15 * pose.lineWeight, tipWidth = 0.45 * pose.lineWeight;
  for (const AntennaPose& antenna : pose.antennae) {
    for (size_t i = 1; i < antenna.size(); ++i) {
      // The middle of the piece as a fraction of the antenna: with 5 points it runs from 0.125 to
      // 0.875.
      const double t = (i - 0.5) / (antenna.size() - 1);
      Segment(cr, antenna[i - 1], antenna[i], baseWidth + (tipWidth - baseWidth) * t);
    }
  }
}
