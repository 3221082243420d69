#pragma once
// A number field with up and down arrows (the Samples spin edit). Its value rules:
//  1. setting the value clamps it into MinValue..MaxValue and shows it as decimal text;
//  2. reading the value converts the text shown, unclamped; a text that is not a whole number
//     reads as MinValue;
//  3. when the keyboard focus leaves the field for another control of the same window, a value
//     outside the bounds is clamped and shown clamped (not when the window merely loses focus);
//  4. the arrow buttons and the Up and Down keys add or subtract 1, through rule 1;
//  5. typing accepts digits, the signs, the decimal separator and control keys other than
//     Enter; any other key is refused with a beep.

#include <memory>

#include "platform/win_control.h"

// The backend's part of a spin edit (a TControlNative): the field and its arrows.
struct TSpinEditNative;

class TSpinEdit : public TWinControl {
 public:
  // `bounds` is the whole control: the text field and, at its right, the arrow buttons. So is
  // what SetBounds takes; Bounds() gives back the part that is the field, which is all of it
  // where the arrows lie inside the field.
  TSpinEdit(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, int minValue, int maxValue);
  ~TSpinEdit() override;

  int MinValue() const { return FMinValue; }
  int MaxValue() const { return FMaxValue; }
  int Value() const;
  void SetValue(int value);

 private:
  // The backend reports the arrows, the keys and the focus through these.
  friend struct TSpinEditNative;

  // One step of rule 4: +1 for up, -1 for down.
  void Step(int delta);
  // Rule 3: the focus has left the field for another control of its window.
  void FocusLeft();

  int FMinValue;
  int FMaxValue;
};
