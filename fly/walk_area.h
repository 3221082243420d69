#pragma once
// Where cockroaches may walk: the work areas of the monitors they walk on, in screen pixels. A
// place is in bounds when the part of the cockroach that must stay on screen lies wholly on
// them, so with several monitors a cockroach crosses where two of them touch but never stands
// where no monitor shows.

#include <vector>

#include "base/rect.h"

namespace fly {

// A box of screen pixels in the walk's own coordinates: left and top inside, right and bottom
// on its far edge.
struct TBox {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
};

class TWalkArea {
 public:
  // `areas` may overlap and may be empty (no monitor at all: nothing is in bounds).
  explicit TWalkArea(std::vector<TRect> areas);

  // Whether every point of `box` lies on one of the areas.
  bool Covers(const TBox& box) const;
  // The area a box that is out belongs back to: the one holding most of it, else the one
  // nearest to it. The first area when there is none.
  TRect Home(const TBox& box) const;

 private:
  std::vector<TRect> FAreas;
};

}  // namespace fly
