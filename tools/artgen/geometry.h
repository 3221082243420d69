#pragma once
// Plane geometry for the insect model. Model space: x points forward along the body, y to
// the insect's right (screen y grows downwards, so a right-facing insect has its right
// side down), one unit is one pixel of the large frame.

#include <cmath>

struct Point {
  double x = 0;
  double y = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
inline double Length(Point a) { return std::hypot(a.x, a.y); }
inline Point Lerp(Point a, Point b, double t) { return a + (b - a) * t; }
inline Point Mirror(Point a) { return {a.x, -a.y}; }

// Turns a point about the origin; positive angles turn clockwise on the screen.
inline Point Rotate(Point a, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

inline double Radians(double degrees) { return degrees * M_PI / 180.0; }
