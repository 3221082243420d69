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

class TSpinEdit : public TWinControl {
 public:
  // `bounds` is the whole control: the text field and, at its right, the arrow buttons.
  TSpinEdit(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, int minValue, int maxValue);
  ~TSpinEdit() override;

  int MinValue() const { return FMinValue; }
  int MaxValue() const { return FMaxValue; }
  int Value() const;
  void SetValue(int value);

#if defined(_WIN32)
  // The arrow buttons' window.
  HWND ArrowsHandle() const;
  // `bounds` is the whole control again: the arrows at their width for the window's
  // resolution, the field the rest. Bounds() is the field's.
  void SetBounds(const TBounds& bounds) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  class TArrows;
  // Rule 3: the focus goes to `next`; clamp when that is another control of this window.
  void FocusLeaves(HWND next);

  wchar_t FDecimalSeparator = L'.';
  std::unique_ptr<TArrows> FArrows;
#else
 private:
  class TField;
  // Rule 3, on Linux: the focus has left the field for another control of its window.
  void FocusLeft();
#endif

  // One step of rule 4: +1 for up, -1 for down.
  void Step(int delta);

  int FMinValue;
  int FMaxValue;
};
