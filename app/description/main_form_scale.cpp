/*
 * Makes a scaled copy of a description and leaves the input as it was; scale from the
 * standard-resolution original each time, since scaling a copy again would apply the factor twice.
 */
#include "app/description/main_form_scale.h"

#include "base/pixels_per_inch.h"
#include "base/mul_div.h"

namespace main_form {

int ScaleToPixelsPerInch(int value, int pixelsPerInch) {
  return MulDivRounded(value, pixelsPerInch, kStandardPixelsPerInch);
}

TMainFormDescription ScaleMainFormDescription(const TMainFormDescription& description, int pixelsPerInch) {
  const auto scale = [pixelsPerInch](int& value) { value = ScaleToPixelsPerInch(value, pixelsPerInch); };
  TMainFormDescription scaled = description;
  TWindowDescription& window = scaled.Window;
  for (int* value : {&window.Left, &window.Top, &window.ClientWidth, &window.ClientHeight, &window.Font.Height})
    scale(*value);
  // Places within a group box stay relative to it, as the box is scaled too.
  for (TControlDescription& control : scaled.Controls)
    for (int* value : {&control.Left, &control.Top, &control.Width, &control.Height, &control.Font.Height}) scale(*value);
  return scaled;
}

}  // namespace main_form
