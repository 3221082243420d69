#pragma once
// The settings window at a screen's resolution: its description is drawn for 96 pixels per inch,
// and at any other resolution every place, size and font height grows by the same factor, each
// rounded as Windows' MulDiv rounds, so that both editions lay the window out alike.

#include "app/description/main_form_description.h"

namespace main_form {

// `value` * `pixelsPerInch` / 96, rounded to the nearest whole number, halves away from zero
// (MulDiv(value, pixelsPerInch, 96)).
int ScaleToPixelsPerInch(int value, int pixelsPerInch);

// The description laid out for a screen of `pixelsPerInch`: the window's place and client size,
// every control's place and size, and every font height. At 96 it is `description` unchanged.
TMainFormDescription ScaleMainFormDescription(const TMainFormDescription& description, int pixelsPerInch);

}  // namespace main_form
