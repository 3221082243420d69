#include "platform/graphic_control.h"

#include <windowsx.h>

#include <vector>

#include "platform/form.h"
#include "platform/win32/native_window.h"
#include "platform/win32/system_theme.h"

TGraphicControl::TGraphicControl(TComponent* owner, TForm& parent, const TBounds& bounds)
    : TComponent(owner), FParent(WindowHandle(parent.Handle())), FBounds(bounds) {
  Invalidate();
}

TGraphicControl::~TGraphicControl() { Invalidate(); }

void TGraphicControl::SetCursor(TCursor cursor) { FCursor = SystemCursor(cursor); }

void TGraphicControl::SetTop(int top) {
  if (top == FBounds.Top) return;
  Invalidate();
  FBounds.Top = top;
  Invalidate();
}

void TGraphicControl::SetBounds(const TBounds& bounds) {
  Invalidate();
  FBounds = bounds;
  Invalidate();
}

void TGraphicControl::SetSize(int width, int height) {
  Invalidate();
  FBounds.Width = width;
  FBounds.Height = height;
  Invalidate();
}

bool TGraphicControl::Contains(POINT point) const {
  return point.x >= FBounds.Left && point.x < FBounds.Left + FBounds.Width && point.y >= FBounds.Top &&
         point.y < FBounds.Top + FBounds.Height;
}

void TGraphicControl::MouseEnter() {
  FMouseInside = true;
  Invalidate();
}

void TGraphicControl::MouseLeave() {
  FMouseInside = false;
  Invalidate();
}

void TGraphicControl::MouseDown() {
  FPressed = true;
  Invalidate();
}

void TGraphicControl::MouseUp(bool inside) {
  FPressed = false;
  Invalidate();
  // The handler may free the control; nothing of it is touched afterwards.
  if (inside && OnClick) {
    const TNotifyEvent handler = OnClick;
    handler(this);
  }
}

void TGraphicControl::Invalidate() const {
  const RECT area{FBounds.Left, FBounds.Top, FBounds.Left + FBounds.Width, FBounds.Top + FBounds.Height};
  InvalidateRect(FParent, &area, FALSE);
}

namespace {

std::vector<TGraphicControl*> GraphicControls(TComponent& owner) {
  std::vector<TGraphicControl*> controls;
  for (int index = 0; index < owner.ComponentCount(); ++index)
    if (auto* control = dynamic_cast<TGraphicControl*>(owner.Components(index))) controls.push_back(control);
  return controls;
}

// The topmost control under `point`: the last made that contains it.
TGraphicControl* ControlAt(TComponent& owner, POINT point) {
  const std::vector<TGraphicControl*> controls = GraphicControls(owner);
  for (auto control = controls.rbegin(); control != controls.rend(); ++control)
    if ((*control)->Contains(point)) return *control;
  return nullptr;
}

// The background colour and the graphic controls over it.
void PaintClientArea(TComponent& owner, HWND window, HDC context) {
  RECT client;
  GetClientRect(window, &client);
  FillRect(context, &client, GetSysColorBrush(COLOR_BTNFACE));
  for (TGraphicControl* control : GraphicControls(owner)) control->Paint(context);
}

void Paint(TComponent& owner, HWND window) {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  // Drawn off the screen first, so that a moving control does not flicker.
  HDC buffer = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  const HGDIOBJ previous = SelectObject(buffer, bitmap);
  PaintClientArea(owner, window, buffer);
  BitBlt(screen, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
         paint.rcPaint.bottom - paint.rcPaint.top, buffer, paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
  SelectObject(buffer, previous);
  DeleteObject(bitmap);
  DeleteDC(buffer);
  EndPaint(window, &paint);
}

// Tells each control whether the pointer, at `point` or gone from the window (null), is over it.
void MouseOver(TComponent& owner, HWND window, const POINT* point) {
  TGraphicControl* under = point != nullptr ? ControlAt(owner, *point) : nullptr;
  for (TGraphicControl* control : GraphicControls(owner)) {
    if (control == under && !control->MouseInside()) {
      control->MouseEnter();
      TRACKMOUSEEVENT tracking{sizeof tracking, TME_LEAVE, window, 0};
      TrackMouseEvent(&tracking);
    } else if (control != under && control->MouseInside()) {
      control->MouseLeave();
    }
  }
}

TGraphicControl* PressedControl(TComponent& owner) {
  for (TGraphicControl* control : GraphicControls(owner))
    if (control->Pressed()) return control;
  return nullptr;
}

}  // namespace

bool HandleGraphicControlMessage(TComponent& owner, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_ERASEBKGND:
      result = 1;  // the background is painted with the controls, in WM_PAINT
      return true;
    case WM_PAINT:
      Paint(owner, window);
      return true;
    case WM_PRINTCLIENT:
      // Themed controls draw the parent's background behind themselves this way.
      PaintClientArea(owner, window, reinterpret_cast<HDC>(wParam));
      return true;
    case WM_SETCURSOR: {
      if (LOWORD(lParam) != HTCLIENT || reinterpret_cast<HWND>(wParam) != window) return false;
      POINT point;
      GetCursorPos(&point);
      ScreenToClient(window, &point);
      const TGraphicControl* control = ControlAt(owner, point);
      if (control == nullptr || control->Cursor() == nullptr) return false;
      SetCursor(control->Cursor());
      result = TRUE;
      return true;
    }
    case WM_MOUSEMOVE: {
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      MouseOver(owner, window, &point);
      return false;  // the form's own mouse handling goes on
    }
    case WM_MOUSELEAVE:
      MouseOver(owner, window, nullptr);
      return true;
    case WM_LBUTTONDOWN: {
      TGraphicControl* control = ControlAt(owner, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (control == nullptr) return false;
      SetCapture(window);
      control->MouseDown();
      return true;
    }
    case WM_LBUTTONUP: {
      TGraphicControl* pressed = PressedControl(owner);
      if (GetCapture() == window) ReleaseCapture();
      if (pressed == nullptr) return false;
      pressed->MouseUp(pressed->Contains(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return true;
    }
    default:
      return false;
  }
}
