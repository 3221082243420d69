#pragma once
// The walking cycle: where each leg joint and each antenna lies in one of the ten poses.

#include <array>

#include "geometry.h"

constexpr int kPoseCount = 10;
constexpr int kAntennaPoints = 40;

// One leg from its base under the body to the tip of its foot.
struct LegPose {
  Point coxaBase;  // inner end, hidden under the body
  Point hip;       // coxa-femur joint near the body's edge
  Point knee;      // femur-tibia joint
  Point ankle;     // tibia-tarsus joint
  Point footTip;
  double thickness;  // femur width; tibia and tarsus are thinner in proportion
};

// An antenna as a polyline from its base on the head to its tip.
using AntennaPose = std::array<Point, kAntennaPoints>;

enum LegIndex { kL1, kL2, kL3, kR1, kR2, kR3 };

struct RoachPose {
  std::array<LegPose, 6> legs;          // in LegIndex order
  std::array<AntennaPose, 2> antennae;  // left, right
  double lineWeight = 1.0;  // widens legs and antennae for small renderings such as icons
};

// The pose at a point of the closed cycle: phase 0 and phase 1 are the same pose.
RoachPose PoseAtPhase(double phase);

// Pose number 0..kPoseCount-1, evenly spaced over the cycle.
inline RoachPose PoseAt(int pose) { return PoseAtPhase(static_cast<double>(pose) / kPoseCount); }
