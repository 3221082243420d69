#pragma once
// A control that takes no keyboard focus and is drawn by the program (a picture, a flat
// button). On Windows it has no window of its own: the form that holds it draws it on its own
// client area, in the order the controls were made, so that a control made later lies over one
// made earlier, and hands it the mouse over its bounds. On Linux it is a widget of the form's
// window, stacked in the same order.

#include "platform/component.h"
#include "platform/graphics.h"
#include "base/picture_scale.h"
#include "platform/object.h"
#include "platform/win_control.h"

class TForm;

class TGraphicControl : public TComponent {
 public:
  TGraphicControl(TComponent* owner, TForm& parent, const TBounds& bounds);
  ~TGraphicControl() override;

  const TBounds& Bounds() const { return FBounds; }
  int Top() const { return FBounds.Top; }
  // Moves the control; the parent redraws what it left and where it goes.
  void SetTop(int top);
  // Moves and sizes the control (a picture keeps the size of its picture).
  void SetBounds(const TBounds& bounds);

  // A number for the program's own use; the control does nothing with it.
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }

  // The cursor shown over the control.
  void SetCursor(TCursor cursor);

  TNotifyEvent OnClick;

#if defined(_WIN32)
  HCURSOR Cursor() const { return FCursor; }
  bool Contains(POINT point) const;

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
  HCURSOR FCursor = nullptr;
#else
 protected:
  // Puts `widget`, made by the control class, into the parent's window at the bounds; it is
  // freed with the control.
  void SetWidget(QWidget* widget);
  QWidget* Widget() const { return FWidget; }
  void SetSize(int width, int height);
  // Runs OnClick; the handler may free the control.
  void Click();

 private:
  QWidget* FWidget = nullptr;
  QWidget* FParentWidget;
#endif

  TBounds FBounds;
  int FTag = 0;
};

#if defined(_WIN32)
// Called by the window procedure of a form that holds graphic controls (owned components of
// `owner`): paints them over the background colour and gives them the mouse. True when the
// message was handled, with `result` the answer for Windows.
bool HandleGraphicControlMessage(TComponent& owner, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT& result);
#endif
