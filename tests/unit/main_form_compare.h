#pragma once
// Field-by-field comparisons of the settings window's description with an expected one, each
// mismatch reported with the name of the object and of the field.

#include "app/description/main_form_description.h"

namespace formtest {

void ExpectSameFont(const TFontDescription& actual, const TFontDescription& expected);
void ExpectSameWindow(const main_form::TWindowDescription& actual, const main_form::TWindowDescription& expected);
// The font only when the expected control has a font of its own: the others take the form's.
void ExpectSameControl(const main_form::TControlDescription& actual, const main_form::TControlDescription& expected);
void ExpectSameMenuItem(const main_form::TMenuItemDescription& actual, const main_form::TMenuItemDescription& expected);
void ExpectSameTimer(const main_form::TTimerDescription& actual, const main_form::TTimerDescription& expected);

}  // namespace formtest
