/*
 * Picks the first drawn set at least as fine as the screen, which is the nearest larger one only
 * while the table stays in ascending order.
 */
#include "app/description/artwork_set.h"

#include <iterator>

#include "base/pixels_per_inch.h"

namespace main_form {

namespace {

struct TDrawnSet {
  int PixelsPerInch;
  const char* Suffix;
};

// Smallest first.
constexpr TDrawnSet kDrawnSets[] = {{kStandardPixelsPerInch, ""}, {144, "_150"}, {192, "_200"}};

}  // namespace

TArtwork ArtworkFor(const std::string& name, int pixelsPerInch) {
  for (const TDrawnSet& set : kDrawnSets)
    if (set.PixelsPerInch >= pixelsPerInch) return {name + set.Suffix, set.PixelsPerInch};
  // A screen of 120 gets the 144 set above; 240 ends here.
  const TDrawnSet& largest = std::end(kDrawnSets)[-1];
  return {name + largest.Suffix, largest.PixelsPerInch};
}

}  // namespace main_form
