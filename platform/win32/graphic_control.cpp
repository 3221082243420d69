/*
 * Draws the windowless controls a form owns and routes the mouse to them, all from the form's
 * window messages. HandleGraphicControlMessage is the way in; it finds the controls by walking the
 * owner's components, so no second list has to be kept in step. Mouse messages set a control's
 * MouseInside and Pressed flags and invalidate its bounds; the drawing follows in a later
 * WM_PAINT, through the control's own Paint. A click handler runs last in its message, since it
 * may free the control.
 */
#include "platform/graphic_control.h"

#include <windows.h>
#include <windowsx.h>

#include <vector>

#include "platform/form.h"
#include "platform/win32/graphic_control_native.h"
#include "platform/win32/native_window.h"
#include "platform/win32/system_theme.h"

// Asking the form for its handle creates the window if there is none yet, so Parent is ready for
// the first Invalidate.
TGraphicControlNative::TGraphicControlNative(TGraphicControl& control, TForm& parent)
    : Control(control), Parent(WindowHandle(parent.Handle())) {}

bool TGraphicControlNative::Contains(POINT point) const {
  // The right and bottom edges lie outside: Left 10 with Width 20 takes x from 10 to 29, so two
  // adjoining controls never both claim a point.
  const TBounds& bounds = Control.Bounds();
  return point.x >= bounds.Left && point.x < bounds.Left + bounds.Width && point.y >= bounds.Top &&
         point.y < bounds.Top + bounds.Height;
}

void TGraphicControlNative::Invalidate() const {
  const TBounds& bounds = Control.Bounds();
  const RECT area{bounds.Left, bounds.Top, bounds.Left + bounds.Width, bounds.Top + bounds.Height};
  InvalidateRect(Parent, &area, FALSE);
}

void TGraphicControlNative::MouseEnter() {
  MouseInside = true;
  Invalidate();
}

void TGraphicControlNative::MouseLeave() {
  MouseInside = false;
  Invalidate();
}

void TGraphicControlNative::MouseDown() {
  Pressed = true;
  Invalidate();
}

void TGraphicControlNative::MouseUp(bool inside) {
  Pressed = false;
  Invalidate();
  // The handler may free the control, and this with it; nothing of either is touched afterwards.
  if (inside && Control.OnClick) {
    // A copy, because OnClick would be destroyed along with the control while the handler that
    // frees it is still running.
    const TNotifyEvent handler = Control.OnClick;
    handler(&Control);
  }
}

TGraphicControl::TGraphicControl(TComponent* owner, const TBounds& bounds,
                                 std::unique_ptr<TGraphicControlNative> native)
    : TComponent(owner), FNative(std::move(native)), FBounds(bounds) {
  FNative->Invalidate();
}

// This only marks the area; the form redraws it at a later WM_PAINT.
TGraphicControl::~TGraphicControl() { FNative->Invalidate(); }

void TGraphicControl::SetCursor(TCursor cursor) { FNative->Cursor = SystemCursor(cursor); }

void TGraphicControl::SetTop(int top) {
  if (top == FBounds.Top) return;
  // Marks the place being left and, after the change, the place taken. With the second call alone
  // the old image would stay on the form.
  FNative->Invalidate();
  FBounds.Top = top;
  FNative->Invalidate();
}

void TGraphicControl::SetBounds(const TBounds& bounds) {
  FNative->Invalidate();
  FBounds = bounds;
  FNative->Invalidate();
}

void TGraphicControl::SetSize(int width, int height) {
  FNative->Invalidate();
  FBounds.Width = width;
  FBounds.Height = height;
  FNative->Invalidate();
}

namespace {

// The native parts of the graphic controls, in the order the controls were made.
std::vector<TGraphicControlNative*> GraphicControls(TComponent& owner) {
  // Built anew on each call. The pointers hold only while no control is freed, so the list must
  // not be kept across a click handler.
  std::vector<TGraphicControlNative*> controls;
  for (int index = 0; index < owner.ComponentCount(); ++index)
    if (auto* control = dynamic_cast<TGraphicControl*>(owner.Components(index))) controls.push_back(&control->Native());
  return controls;
}

// The topmost control under `point`: the last made that contains it.
TGraphicControlNative* ControlAt(TComponent& owner, POINT point) {
  const std::vector<TGraphicControlNative*> controls = GraphicControls(owner);
  for (auto control = controls.rbegin(); control != controls.rend(); ++control)
    if ((*control)->Contains(point)) return *control;
  return nullptr;
}

// The background colour and the graphic controls over it.
void PaintClientArea(TComponent& owner, HWND window, HDC context) {
  RECT client;
  GetClientRect(window, &client);
  FillRect(context, &client, GetSysColorBrush(COLOR_BTNFACE));
  for (TGraphicControlNative* control : GraphicControls(owner)) control->Paint(context);
}

void Paint(TComponent& owner, HWND window) {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  // Drawn off the screen first, so that a moving control does not flicker.
  HDC buffer = CreateCompatibleDC(screen);
  // As large as the client area, so the controls draw at the same coordinates as on the window;
  // only the update rectangle is then copied out.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  const HGDIOBJ previous = SelectObject(buffer, bitmap);
  PaintClientArea(owner, window, buffer);
  BitBlt(screen, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
         paint.rcPaint.bottom - paint.rcPaint.top, buffer, paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
  // GDI does not delete a bitmap that is still selected into a device context, so it is taken out
  // first.
  SelectObject(buffer, previous);
  DeleteObject(bitmap);
  DeleteDC(buffer);
  EndPaint(window, &paint);
}

// Tells each control whether the pointer, at `point` or gone from the window (null), is over it.
void MouseOver(TComponent& owner, HWND window, const POINT* point) {
  TGraphicControlNative* under = point != nullptr ? ControlAt(owner, *point) : nullptr;
  for (TGraphicControlNative* control : GraphicControls(owner)) {
    if (control == under && !control->MouseInside) {
      control->MouseEnter();
      // One WM_MOUSELEAVE uses up the request, so each entry asks again. Without it a control at
      // the window's edge would keep MouseInside set after the pointer has gone.
      TRACKMOUSEEVENT tracking{sizeof tracking, TME_LEAVE, window, 0};
      TrackMouseEvent(&tracking);
    } else if (control != under && control->MouseInside) {
      control->MouseLeave();
    }
  }
}

TGraphicControlNative* PressedControl(TComponent& owner) {
  for (TGraphicControlNative* control : GraphicControls(owner))
    if (control->Pressed) return control;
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
      // Borders and child windows keep their own cursors; false passes the message on.
      if (LOWORD(lParam) != HTCLIENT || reinterpret_cast<HWND>(wParam) != window) return false;
      POINT point;
      GetCursorPos(&point);
      ScreenToClient(window, &point);
      const TGraphicControlNative* control = ControlAt(owner, point);
      if (control == nullptr || control->Cursor == nullptr) return false;
      SetCursor(control->Cursor);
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
      TGraphicControlNative* control = ControlAt(owner, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (control == nullptr) return false;
      // With the capture, the button's release reaches this window even when the pointer has left
      // it, so Pressed can be cleared.
      SetCapture(window);
      control->MouseDown();
      return true;
    }
    case WM_LBUTTONUP: {
      // Looks for the control that was pressed, not the one under the pointer: pressing A and
      // releasing over B ends A's press without a click, and B gets nothing.
      TGraphicControlNative* pressed = PressedControl(owner);
      // Released before MouseUp, so that a click handler that opens another window does not run
      // with the mouse still captured.
      if (GetCapture() == window) ReleaseCapture();
      if (pressed == nullptr) return false;
      pressed->MouseUp(pressed->Contains(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return true;
    }
    default:
      return false;
  }
}
