#pragma once
// Which drawn frame set serves a screen of a given resolution, and the size a frame takes there.
//
// The artwork generator draws the cockroach model three times: at the standard 96 pixels per
// inch and at 150 % and 200 %, every length of the model scaled, so that those screens get
// sharp frames of the same physical size. A frame of a scaled set is named as its 96-DPI
// original with the set's suffix ("3_7SML" -> "3_7SML_200"): a name that is a file name and a
// Windows resource name alike, and leaves the original names as they were.

#include <string_view>

#include "base/pixels_per_inch.h"

namespace fly {

struct DrawnFrameSet {
  int pixelsPerInch;            // the screen resolution the set is drawn for
  std::string_view nameSuffix;  // appended to the frame name: "", "_150", "_200"
};

// Smallest first; the first is the standard set.
inline constexpr DrawnFrameSet kDrawnFrameSets[] = {
    {kStandardPixelsPerInch, ""}, {144, "_150"}, {192, "_200"}};

// The set to take frames from on a screen of `pixelsPerInch`: the one drawn for it exactly,
// else the nearest drawn for more pixels (scaled down, so no detail is invented), else above
// 200 % the 200 % set (scaled up). At or below 96 the standard set.
const DrawnFrameSet& FrameSetFor(int pixelsPerInch);

// A length of the standard 96-DPI drawing on a screen of `pixelsPerInch`, rounded to whole
// pixels (halves up): 90 -> 135 at 144, 113 at 120 (112.5).
int ScaledLength(int length, int pixelsPerInch);

// A length of a frame drawn at `fromPixelsPerInch`, on a screen of `toPixelsPerInch`.
int RescaledLength(int length, int fromPixelsPerInch, int toPixelsPerInch);

}  // namespace fly
