#pragma once
// A control without a window of its own (a picture, a flat button): the form that holds it
// draws it on its own client area, in the order the controls were made, so that a control
// made later lies over one made earlier, and hands it the mouse over its bounds.

#include <windows.h>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/win_control.h"

class TGraphicControl : public TComponent {
 public:
  TGraphicControl(TComponent* owner, HWND parent, const TBounds& bounds);

  const TBounds& Bounds() const { return FBounds; }
  int Top() const { return FBounds.Top; }
  // Moves the control; the parent redraws what it left and where it goes.
  void SetTop(int top);

  // A number for the program's own use; the control does nothing with it.
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }

  // The cursor shown over the control; null for the parent's.
  HCURSOR Cursor() const { return FCursor; }
  void SetCursor(HCURSOR cursor) { FCursor = cursor; }

  bool Contains(POINT point) const;

  TNotifyEvent OnClick;

  // Draws the control on `context`, in the parent's client coordinates.
  virtual void Paint(HDC context) = 0;

  // The mouse: entering and leaving the bounds, the left button going down and up over them.
  bool MouseInside() const { return FMouseInside; }
  bool Pressed() const { return FPressed; }
  void MouseEnter();
  void MouseLeave();
  void MouseDown();
  // `inside` tells whether the button went up over the control; a click when it did.
  void MouseUp(bool inside);

 protected:
  void Invalidate() const;
  void SetSize(int width, int height);

 private:
  bool FMouseInside = false;
  bool FPressed = false;
  HWND FParent;
  TBounds FBounds;
  int FTag = 0;
  HCURSOR FCursor = nullptr;
};

// Called by the window procedure of a form that holds graphic controls (owned components of
// `owner`): paints them over the background colour and gives them the mouse. True when the
// message was handled, with `result` the answer for Windows.
bool HandleGraphicControlMessage(TComponent& owner, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT& result);
