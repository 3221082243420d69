#include "roach_pose.h"

#include <algorithm>
#include <cmath>

namespace {

// A left leg at rest; the right legs are mirror images.
struct LegGeometry {
  Point coxaBase, hip, footRest, kneeHint;
  double femur, tibia, tarsus;
  double stride;     // half the fore-and-aft travel of the foot
  double swingPull;  // how far a lifted foot draws in towards the body
  double thickness;
};

// Front legs reach forward, middle legs sideways, hind legs (the longest) far back.
constexpr LegGeometry kLeftLegs[3] = {
    {{16.0, -2.5}, {15.0, -7.0}, {26.0, -25.0}, {11.0, -19.0}, 9.5, 9.5, 7.5, 3.5, 2.0, 1.7},
    {{6.0, -3.0}, {4.5, -9.0}, {-5.5, -33.0}, {9.0, -21.0}, 11.5, 12.5, 9.0, 4.5, 2.5, 1.9},
    {{-1.0, -3.0}, {-2.5, -8.5}, {-32.0, -24.0}, {-4.0, -20.0}, 13.0, 15.5, 10.5, 4.0, 2.5, 2.1},
};

// Alternating tripods: L1, R2, L3 swing together, half a cycle after R1, L2, R3.
constexpr double kTripodOffset[6] = {0.0, 0.5, 0.0, 0.5, 0.0, 0.5};

Point Unit(Point a) { return a * (1.0 / Length(a)); }

// Two-bone reach from hip to ankle; of the two possible knees the one nearer the hint.
Point SolveKnee(Point hip, Point ankle, double femur, double tibia, Point hint) {
  const Point toAnkle = ankle - hip;
  const double distance = std::clamp(Length(toAnkle), std::abs(femur - tibia) + 1e-6,
                                     femur + tibia - 1e-6);
  const Point along = Unit(toAnkle);
  const Point across{-along.y, along.x};
  const double a = (femur * femur - tibia * tibia + distance * distance) / (2 * distance);
  const double h = std::sqrt(std::max(0.0, femur * femur - a * a));
  const Point first = hip + along * a + across * h;
  const Point second = hip + along * a - across * h;
  return Length(first - hint) < Length(second - hint) ? first : second;
}

LegPose PlaceLeg(const LegGeometry& leg, double phase, bool right) {
  // Angle 0..2pi over the cycle; the foot moves back while sin > 0 (stance) and forward,
  // drawn in towards the body, while sin < 0 (swing).
  const double angle = 2 * M_PI * phase;
  Point foot = leg.footRest;
  foot.x += leg.stride * std::cos(angle);
  foot.y += leg.swingPull * (1 - std::sin(angle)) / 2;  // left legs: inwards is +y

  const Point ankle = foot - Unit(foot - leg.hip) * leg.tarsus;
  const double reach = leg.femur + leg.tibia;
  Point knee = SolveKnee(leg.hip, ankle, leg.femur, leg.tibia, leg.kneeHint);
  Point placedAnkle = ankle;
  if (Length(ankle - leg.hip) > reach) {
    placedAnkle = leg.hip + Unit(ankle - leg.hip) * reach;
    knee = leg.hip + Unit(ankle - leg.hip) * leg.femur;
  }
  LegPose pose{leg.coxaBase, leg.hip, knee, placedAnkle, foot, leg.thickness};
  if (right) {
    for (Point* p : {&pose.coxaBase, &pose.hip, &pose.knee, &pose.ankle, &pose.footTip}) {
      *p = Mirror(*p);
    }
  }
  return pose;
}

// A left antenna: it leaves the head forward and bends outwards ever more sharply, so
// that a long feeler fits in the frame. Sway turns its base and changes its bend a little.
AntennaPose PlaceAntenna(double sway, double bendChange, bool right) {
  constexpr Point kBase{25.6, -1.6};
  constexpr double kStartAngle = -34.0;  // degrees, negative is towards the left side
  constexpr double kTurn = 125.0;        // total bend from base to tip, degrees
  constexpr double kBendShape = 0.85;     // below 1: most of the bend near the base
  constexpr double kLength = 44.0;
  AntennaPose points;
  Point at = kBase;
  points[0] = at;
  const int segments = kAntennaPoints - 1;
  for (int i = 1; i <= segments; ++i) {
    const double s = (i - 0.5) / segments;
    const double heading =
        Radians(kStartAngle + sway - (kTurn + bendChange) * std::pow(s, kBendShape));
    at = at + Point{std::cos(heading), std::sin(heading)} * (kLength / segments);
    points[i] = at;
  }
  if (right) {
    for (Point& p : points) p = Mirror(p);
  }
  return points;
}

}  // namespace

RoachPose PoseAtPhase(double phase) {
  RoachPose pose;
  for (int leg = 0; leg < 6; ++leg) {
    const bool right = leg >= kR1;
    pose.legs[leg] = PlaceLeg(kLeftLegs[leg % 3], phase + kTripodOffset[leg], right);
  }
  // The feelers sweep gently, out of step with each other, once per cycle.
  const double angle = 2 * M_PI * phase;
  pose.antennae[0] = PlaceAntenna(3.0 * std::sin(angle), 6.0 * std::cos(angle), false);
  pose.antennae[1] =
      PlaceAntenna(3.0 * std::sin(angle + 2.2), 6.0 * std::cos(angle + 2.2), true);
  return pose;
}
