// The value rules of the spin edit, the same on every system.
#include "platform/spin_edit.h"

#include <string>

#include "platform/spin_value.h"

int TSpinEdit::Value() const { return spin::ValueOfText(spin::NarrowedDigits(Text()), FMinValue); }

void TSpinEdit::SetValue(int value) { SetText(std::to_wstring(spin::Clamped(value, FMinValue, FMaxValue))); }

void TSpinEdit::Step(int delta) { SetValue(Value() + delta); }

void TSpinEdit::FocusLeft() {
  const int value = Value();
  if (spin::Clamped(value, FMinValue, FMaxValue) != value) SetValue(value);
}
