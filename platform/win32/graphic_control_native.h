#pragma once
// A graphic control on Windows has no window of its own: the form that holds it draws it on its
// own client area, in the order the controls were made, so that a control made later lies over
// one made earlier, and hands it the mouse over its bounds. Each kind of control draws itself
// (Paint).

#include "platform/win32/backend.h"

#include <windows.h>

#include "platform/graphic_control.h"

struct TGraphicControlNative {
  TGraphicControlNative(TGraphicControl& control, TForm& parent);
  virtual ~TGraphicControlNative() = default;
  TGraphicControlNative(const TGraphicControlNative&) = delete;
  TGraphicControlNative& operator=(const TGraphicControlNative&) = delete;

  // Draws the control on `context`, in the parent's client coordinates.
  virtual void Paint(HDC context) = 0;

  bool Contains(POINT point) const;
  // Asks the parent to draw the control's bounds again.
  void Invalidate() const;

  // The mouse: entering and leaving the bounds, the left button going down and up over them.
  void MouseEnter();
  void MouseLeave();
  void MouseDown();
  // `inside` tells whether the button went up over the control; a click when it did.
  void MouseUp(bool inside);

  TGraphicControl& Control;
  // The parent form's window.
  const HWND Parent;
  HCURSOR Cursor = nullptr;
  bool MouseInside = false;
  bool Pressed = false;
};

// Called by the window procedure of a form that holds graphic controls (owned components of
// `owner`): paints them over the background colour and gives them the mouse. True when the
// message was handled, with `result` the answer for Windows.
bool HandleGraphicControlMessage(TComponent& owner, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT& result);
