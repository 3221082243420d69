#pragma once
// The fifteen walking directions, turning clockwise on the screen (y grows downwards):
// heading 1 walks right, 4 nearly straight down, 8 left, 12 straight up.

namespace fly {

struct HeadingStep {
  double dx;
  double dy;
};

inline constexpr int kHeadingCount = 15;

// Move per walking tick in pixels, indexed by heading - 1; the same for both sizes.
inline constexpr HeadingStep HeadingSteps[kHeadingCount] = {
    {+2.2, +0.1},  // 1
    {+1.5, +1.0},  // 2
    {+1.0, +1.5},  // 3
    {+0.3, +2.0},  // 4
    {-0.4, +1.7},  // 5
    {-1.2, +1.5},  // 6
    {-2.0, +1.0},  // 7
    {-2.5, +0.1},  // 8
    {-2.0, -0.7},  // 9
    {-1.5, -1.5},  // 10
    {-1.0, -2.0},  // 11
    {0.0, -2.0},   // 12
    {+1.0, -2.0},  // 13
    {+1.5, -1.5},  // 14
    {+2.0, -0.8},  // 15
};

}  // namespace fly
