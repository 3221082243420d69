#pragma once
// A spin edit on Windows: an edit field and, at its right, an up-down control of its own (the
// arrows), which keeps no position: each click is handed to the field as one step. The arrows
// stand at the width the window's resolution gives them, and the field takes the rest of the
// bounds: TSpinEdit::Bounds() is the field's.

#include "platform/win32/backend.h"

#include "platform/spin_edit.h"
#include "platform/win32/control_native.h"

struct TSpinEditNative;

// The up-down control beside the field.
struct TSpinArrowsNative : TControlNative {
  TSpinArrowsNative(TSpinEditNative& field, TForm& parent, const TBounds& bounds);

  bool Notify(const NMHDR& header, LRESULT& result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  TSpinEditNative& Field;
};

struct TSpinEditNative : TControlNative {
  TSpinEditNative(TSpinEdit& spinEdit, TForm& parent, int controlId, const TBounds& bounds);

  // The native part of `spinEdit`, which it made itself.
  static TSpinEditNative& Of(const TSpinEdit& spinEdit) { return static_cast<TSpinEditNative&>(spinEdit.Native()); }

  HWND ArrowsHandle() const { return Arrows.Handle; }

  // `bounds` is the whole control: the arrows at their width, the field the rest, which it gives.
  TBounds Place(const TBounds& bounds) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // One step of the arrows or the Up and Down keys: +1 up, -1 down.
  void Step(int delta);

  TSpinEdit& SpinEdit;
  // The user's decimal separator, which typing accepts.
  const wchar_t DecimalSeparator;
  TSpinArrowsNative Arrows;

 private:
  // The focus goes to `next`: the value is clamped when that is another control of this window.
  void FocusLeaves(HWND next);
};
