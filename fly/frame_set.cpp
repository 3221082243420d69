/*
 * Picks a drawn frame set by resolution and converts lengths between resolutions in whole-number
 * arithmetic.
 */
#include "fly/frame_set.h"

#include <iterator>
#include <stdexcept>
#include <string>

namespace fly {

const DrawnFrameSet& FrameSetFor(int pixelsPerInch) {
  if (pixelsPerInch <= 0)
    throw std::invalid_argument("No frame set for a screen of " + std::to_string(pixelsPerInch) + " pixels per inch");
  // Relies on the ascending order: 120 stops at the 144 set, 250 matches none and falls through to
  // the last.
  for (const DrawnFrameSet& set : kDrawnFrameSets)
    if (set.pixelsPerInch >= pixelsPerInch) return set;
  return kDrawnFrameSets[std::size(kDrawnFrameSets) - 1];
}

int RescaledLength(int length, int fromPixelsPerInch, int toPixelsPerInch) {
  const long long scaled = static_cast<long long>(length) * toPixelsPerInch;
  // Adding half the divisor rounds: 90 from 96 to 120 is (21600 + 96) / 192 = 113.
  return static_cast<int>((2 * scaled + fromPixelsPerInch) / (2LL * fromPixelsPerInch));
}

int ScaledLength(int length, int pixelsPerInch) {
  return RescaledLength(length, kStandardPixelsPerInch, pixelsPerInch);
}

}  // namespace fly
