#pragma once
// How much larger than drawn a picture is shown on a screen of higher resolution.

#include "base/mul_div.h"

// A picture drawn for a screen of `Drawn` pixels per inch (96 or more), shown on one of
// `Shown`, and resampled when the two differ. Its size as drawn was rounded from its size at 96;
// the shown size is rounded from that same size, so a picture is as large as the places around
// it whichever set it was drawn in.
struct TPictureScale {
  int Shown = 96;
  int Drawn = 96;
  int Apply(int pixels) const { return MulDivRounded(MulDivRounded(pixels, 96, Drawn), Shown, 96); }
};
