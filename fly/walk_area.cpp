#include "fly/walk_area.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace fly {
namespace {

double Overlap(const TBox& box, const TRect& area) {
  const double width = std::min(box.Right, double(area.Right)) - std::max(box.Left, double(area.Left));
  const double height = std::min(box.Bottom, double(area.Bottom)) - std::max(box.Top, double(area.Top));
  return width > 0 && height > 0 ? width * height : 0;
}

// How far the box lies from the area, squared; 0 when they touch or overlap.
double DistanceSquared(const TBox& box, const TRect& area) {
  const double dx = std::max({0.0, area.Left - box.Right, box.Left - area.Right});
  const double dy = std::max({0.0, area.Top - box.Bottom, box.Top - area.Bottom});
  return dx * dx + dy * dy;
}

// The parts of `box` that `area` leaves uncovered: up to four boxes of some width and height.
// Parts of no width or height are edges on the area's own edge, and those count as on it.
void Subtract(const TBox& box, const TRect& area, std::vector<TBox>& rest) {
  if (Overlap(box, area) == 0) {
    rest.push_back(box);
    return;
  }
  TBox middle = box;
  if (box.Left < area.Left) rest.push_back({box.Left, box.Top, double(area.Left), box.Bottom});
  if (box.Right > area.Right) rest.push_back({double(area.Right), box.Top, box.Right, box.Bottom});
  middle.Left = std::max(box.Left, double(area.Left));
  middle.Right = std::min(box.Right, double(area.Right));
  if (box.Top < area.Top) rest.push_back({middle.Left, box.Top, middle.Right, double(area.Top)});
  if (box.Bottom > area.Bottom) rest.push_back({middle.Left, double(area.Bottom), middle.Right, box.Bottom});
}

}  // namespace

TWalkArea::TWalkArea(std::vector<TRect> areas) : FAreas(std::move(areas)) {}

bool TWalkArea::Covers(const TBox& box) const {
  // Nearly always one area holds the whole box: that answer needs no pieces.
  for (const TRect& area : FAreas)
    if (box.Left >= area.Left && box.Top >= area.Top && box.Right <= area.Right && box.Bottom <= area.Bottom)
      return true;
  std::vector<TBox> uncovered{box};
  for (const TRect& area : FAreas) {
    std::vector<TBox> rest;
    for (const TBox& part : uncovered) Subtract(part, area, rest);
    uncovered = std::move(rest);
    if (uncovered.empty()) return true;
  }
  return uncovered.empty();
}

TRect TWalkArea::Home(const TBox& box) const {
  if (FAreas.empty()) return TRect{};
  const TRect* best = &FAreas.front();
  double bestOverlap = -1;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const TRect& area : FAreas) {
    const double overlap = Overlap(box, area);
    const double distance = DistanceSquared(box, area);
    if (overlap > bestOverlap || (overlap == bestOverlap && distance < bestDistance)) {
      best = &area;
      bestOverlap = overlap;
      bestDistance = distance;
    }
  }
  return *best;
}

}  // namespace fly
