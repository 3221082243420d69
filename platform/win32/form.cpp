#include "platform/form.h"

#include <windows.h>
#include <windowsx.h>

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/button.h"
#include "platform/exceptions.h"
#include "platform/graphic_control.h"
#include "platform/group_box.h"
#include "platform/icon.h"
#include "platform/popup_menu.h"
#include "platform/system_error.h"
#include "platform/win32/application_native.h"
#include "platform/win32/bitmap_native.h"
#include "platform/win32/control_native.h"
#include "platform/win32/form_native.h"
#include "platform/win32/graphic_control_native.h"
#include "platform/win32/icon_native.h"
#include "platform/win32/native_window.h"
#include "platform/win32/spin_edit_native.h"
#include "platform/win32/window_proc.h"

namespace {

// ShowWindow's command for each window state.
constexpr int kShowCommands[] = {SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED};

// The message by which another program (the uninstaller) asks the program to close. It reaches
// OnCloseRequest; a form without that handler passes it to the default window procedure.
constexpr UINT kCloseRequest = 0x0469;

}  // namespace

void TFormNative::CreateWindowHandle() {
  RegisterWindowClass(Form.FClassName.c_str(), ObjectWindowProc<TFormNative>, CS_DBLCLKS);
  const HWND owner = Application != nullptr ? Application->Native().Handle : nullptr;
  const HWND window = CreateWindowExA(WS_EX_CONTROLPARENT, Form.FClassName.c_str(), Form.FCaption.c_str(),
                                      WindowStyle(), Form.FLeft, Form.FTop, Form.FWidth, Form.FHeight, owner, nullptr,
                                      GetModuleHandleA(nullptr), this);
  if (window == nullptr) RaiseLastOSError("CreateWindowExA of form '" + Form.Name() + "'");
  Handle = window;
  PixelsPerInch = static_cast<int>(GetDpiForWindow(window));
}

DWORD TFormNative::WindowStyle() const {
  constexpr DWORD kClip = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  switch (Form.FBorderStyle) {
    case bsNone:
      return WS_POPUP | kClip;
    case bsSingle:
      return WS_POPUP | WS_CAPTION | kClip;
    case bsSizeable:
      break;
  }
  return WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | kClip;
}

void TFormNative::MonitorDpiChanged(int newDpi, const RECT& suggested) {
  const int oldDpi = PixelsPerInch;
  PixelsPerInch = newDpi;
  SetWindowPos(Handle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (Form.OnAfterMonitorDpiChanged && newDpi != oldDpi) Form.OnAfterMonitorDpiChanged(&Form, oldDpi, newDpi);
}

void TFormNative::WindowMoved(HWND window) {
  RECT bounds;
  if (!GetWindowRect(window, &bounds)) return;
  Form.FLeft = bounds.left;
  Form.FTop = bounds.top;
  Form.FWidth = bounds.right - bounds.left;
  Form.FHeight = bounds.bottom - bounds.top;
}

void TFormNative::RememberFocus() {
  const HWND focus = GetFocus();
  if (focus != nullptr && IsChild(Handle, focus)) ActiveControl = focus;
}

void TFormNative::RestoreFocus() {
  HWND target = ActiveControl;
  if (target == nullptr || !IsChild(Handle, target)) target = GetNextDlgTabItem(Handle, nullptr, FALSE);
  if (target != nullptr) SetFocus(target);
}

void TFormNative::ContextMenu(LPARAM screenPoint) {
  POINT point{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  // From the keyboard (Shift+F10, the menu key) the point is -1, -1: open at the pointer.
  if (point.x == -1 && point.y == -1) GetCursorPos(&point);
  Form.FPopupMenu->Popup(point.x, point.y, NativeWindow(Handle));
}

bool TFormNative::HandleDialogMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The messages of the window's creation find no controls yet and go to the form.
  if (Handle == nullptr) return false;
  if (ReflectControlMessage(message, wParam, lParam, result)) return true;
  if (HandleGraphicControlMessage(Form, Handle, message, wParam, lParam, result)) return true;
  result = 0;
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) RememberFocus();
      return false;
    case WM_SETFOCUS:
      RestoreFocus();
      return true;
    case WM_CONTEXTMENU:
      if (Form.FPopupMenu == nullptr) return false;
      ContextMenu(lParam);
      return true;
    case DM_GETDEFID:
      // The dialog manager asks for the default button, which Enter presses.
      for (int index = 0; index < Form.ComponentCount(); ++index) {
        const auto* button = dynamic_cast<const TButton*>(Form.Components(index));
        if (button != nullptr && button->Default()) {
          result = MAKELRESULT(button->ControlId(), DC_HASDEFID);
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}

LRESULT TFormNative::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (Form.FDesigned && HandleDialogMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_WINDOWPOSCHANGED:
      WindowMoved(window);
      break;
    case WM_LBUTTONDBLCLK:
      if (Form.OnDblClick) Form.OnDblClick(&Form);
      return 0;
    case WM_MOUSEMOVE:
      if (Form.OnMouseMove)
        Form.OnMouseMove(&Form, static_cast<TShiftState>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_CLOSE:
      Form.Close();
      return 0;
    case WM_QUERYENDSESSION:
      return Form.CloseQuery() ? TRUE : FALSE;
    case WM_ENDSESSION:
      if (Form.OnSessionEnd) Form.OnSessionEnd(&Form, wParam != FALSE);
      return 0;
    case WM_DPICHANGED:
      MonitorDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case kCloseRequest:
      if (!Form.OnCloseRequest) break;
      Form.OnCloseRequest(&Form);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TForm::TForm(TComponent* owner)
    : TComponent(owner), FClassName("TForm"), FNative(std::make_unique<TFormNative>(*this)) {}

TForm::TForm(TComponent* owner, std::string className)
    : TComponent(owner), FClassName(std::move(className)), FDesigned(true),
      FNative(std::make_unique<TFormNative>(*this)) {}

TForm::~TForm() {
  if (OnDestroy) {
    try {
      OnDestroy(this);
    } catch (...) {
      ReportCurrentException();
    }
  }
  FVisible = false;
  if (Application != nullptr && Application->MainForm() == this) Application->SetMainForm(nullptr);
  // The components (a timer, say) go before the window, which they may use.
  DestroyComponents();
  if (FNative->Handle != nullptr) {
    DetachWindowObject(FNative->Handle);
    DestroyWindow(FNative->Handle);
    FNative->Handle = nullptr;
  }
  if (Application != nullptr) Application->UpdateVisible();
}

void TForm::HandleNeeded() {
  if (FNative->Handle == nullptr) CreateHandle();
}

TNativeWindow TForm::Handle() {
  HandleNeeded();
  return NativeWindow(FNative->Handle);
}

bool TForm::HandleAllocated() const { return FNative->Handle != nullptr; }

void TForm::CreateHandle() { FNative->CreateWindowHandle(); }

int TForm::CurrentPPI() {
  HandleNeeded();
  return FNative->PixelsPerInch;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  const HWND window = FNative->Handle;
  if (window == nullptr) return;
  SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(FNative->WindowStyle() | (FVisible ? WS_VISIBLE : 0)));
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetCaption(const std::string& caption) {
  FCaption = caption;
  if (FNative->Handle != nullptr) SetWindowTextA(FNative->Handle, caption.c_str());
}

void TForm::SetWindowState(TWindowState state) {
  if (state == FWindowState) return;
  FWindowState = state;
  if (FVisible && FNative->Handle != nullptr) ShowWindow(FNative->Handle, kShowCommands[state]);
}

void TForm::Show() {
  HandleNeeded();
  const HWND window = FNative->Handle;
  if (!FVisible) {
    FVisible = true;
    if (Application != nullptr) Application->UpdateVisible();
    if (OnShow) {
      const std::weak_ptr<int> lifetime = FLifetime;
      try {
        OnShow(this);
      } catch (...) {
        ReportCurrentException();
      }
      // A handler that ran a message loop (an error box) may have seen the form freed.
      if (lifetime.expired()) return;
    }
    ShowWindow(window, kShowCommands[FWindowState]);
  }
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TForm::HideNativeWindow() {
  if (FNative->Handle != nullptr) ShowWindow(FNative->Handle, SW_HIDE);
}

void TForm::MoveWindow() {
  if (FNative->Handle != nullptr)
    SetWindowPos(FNative->Handle, nullptr, FLeft, FTop, FWidth, FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::MinimizeWindow() {
  if (FNative->Handle != nullptr) ShowWindow(FNative->Handle, SW_MINIMIZE);
}

std::optional<std::string> TForm::MakeLayered() {
  // Sets WS_EX_LAYERED also when the window has it already. A window whose extended style was
  // 0 would make a successful write return 0 too, so the last error tells failure from success.
  HandleNeeded();
  const HWND window = FNative->Handle;
  const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
  SetLastError(0);
  if (SetWindowLongA(window, GWL_EXSTYLE, style | WS_EX_LAYERED) == 0) {
    const DWORD error = GetLastError();
    if (error != 0) return SysErrorMessage(error);
  }
  return std::nullopt;
}

bool TForm::UpdateLayered(const TBitmap& image, uint8_t alpha) {
  HandleNeeded();
  POINT destination{FLeft, FTop};
  SIZE size{FWidth, FHeight};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
  // The device contexts live in this call only, so that a message shown after it (in whose
  // loop another window may draw) finds the image free.
  const HDC screenDC = GetDC(nullptr);
  const HDC memDC = CreateCompatibleDC(screenDC);
  const HGDIOBJ oldBitmap = SelectObject(memDC, image.Native().Handle());
  const BOOL updated =
      UpdateLayeredWindow(FNative->Handle, screenDC, &destination, &size, memDC, &source, 0, &blend, ULW_ALPHA);
  SelectObject(memDC, oldBitmap);
  DeleteDC(memDC);
  ReleaseDC(nullptr, screenDC);
  return updated != FALSE;
}

void TForm::MakeDesktopOwned() {
  HandleNeeded();
  SetWindowLongPtrA(FNative->Handle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(GetDesktopWindow()));
}

void TForm::SetStaysOnTop(bool onTop) {
  HandleNeeded();
  SetWindowPos(FNative->Handle, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TForm::SetClientSize(int width, int height) {
  RECT outer{0, 0, width, height};
  HandleNeeded();
  const HWND window = FNative->Handle;
  // The frame as drawn on the window's own monitor.
  AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), GetDpiForWindow(window));
  SetBounds(FLeft, FTop, outer.right - outer.left, outer.bottom - outer.top);
}

void TForm::SetIcon(const TIcon& icon) {
  HandleNeeded();
  SendMessageW(FNative->Handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.Native().Handle));
}

void TForm::SetTabOrder(const std::vector<TWinControl*>& controls) {
  // The dialog manager walks the tab stops in the z-order of the windows; a spin edit's arrows
  // follow its field.
  HWND previous = HWND_TOP;
  const auto place = [&previous](HWND window) {
    SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = window;
  };
  for (TWinControl* control : controls) {
    place(control->Native().Handle);
    if (auto* spinEdit = dynamic_cast<TSpinEditNative*>(&control->Native())) place(spinEdit->ArrowsHandle());
  }
  // A group box is no tab stop, so its place in the z-order does not change the tab order; at
  // the bottom, the controls within its frame clip its painting.
  for (TWinControl* control : controls)
    if (dynamic_cast<TGroupBox*>(control) != nullptr)
      SetWindowPos(control->Native().Handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The first tab stop starts a group, so that the arrow keys move among the controls.
  HandleNeeded();
  const HWND first = GetNextDlgTabItem(FNative->Handle, nullptr, FALSE);
  if (first != nullptr) SetWindowLongPtrW(first, GWL_STYLE, GetWindowLongPtrW(first, GWL_STYLE) | WS_GROUP);
}

void TForm::SelectFirst() {
  FNative->ActiveControl = nullptr;
  HandleNeeded();
  SetFocus(FNative->Handle);
}
