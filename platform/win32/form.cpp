#include "platform/form.h"

#include <windowsx.h>

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/exceptions.h"
#include "platform/system_error.h"
#include "platform/win32/window_proc.h"

namespace {

// ShowWindow's command for each window state.
constexpr int kShowCommands[] = {SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED};

}  // namespace

TForm::TForm(TComponent* owner) : TForm(owner, "TForm") {}

TForm::TForm(TComponent* owner, std::string className) : TComponent(owner), FClassName(std::move(className)) {}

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
  if (FHandle != nullptr) {
    DetachWindowObject(FHandle);
    DestroyWindow(FHandle);
    FHandle = nullptr;
  }
  if (Application != nullptr) Application->UpdateVisible();
}

HWND TForm::Handle() {
  if (FHandle == nullptr) CreateHandle();
  return FHandle;
}

bool TForm::HandleAllocated() const { return FHandle != nullptr; }

void TForm::CreateHandle() {
  RegisterWindowClass(FClassName.c_str(), ObjectWindowProc<TForm>, CS_DBLCLKS);
  const HWND owner = Application != nullptr ? Application->Handle() : nullptr;
  const HWND window =
      CreateWindowExA(WS_EX_CONTROLPARENT, FClassName.c_str(), FCaption.c_str(), WindowStyle(), FLeft, FTop, FWidth,
                      FHeight, owner, nullptr, GetModuleHandleA(nullptr), this);
  if (window == nullptr) RaiseLastOSError("CreateWindowExA of form '" + Name() + "'");
  FHandle = window;
}

DWORD TForm::WindowStyle() const {
  constexpr DWORD kClip = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  switch (FBorderStyle) {
    case bsNone:
      return WS_POPUP | kClip;
    case bsSingle:
      return WS_POPUP | WS_CAPTION | kClip;
    case bsSizeable:
      break;
  }
  return WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | kClip;
}


void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  if (FHandle == nullptr) return;
  SetWindowLongPtrA(FHandle, GWL_STYLE, static_cast<LONG_PTR>(WindowStyle() | (FVisible ? WS_VISIBLE : 0)));
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetCaption(const std::string& caption) {
  FCaption = caption;
  if (FHandle != nullptr) SetWindowTextA(FHandle, caption.c_str());
}

void TForm::SetWindowState(TWindowState state) {
  if (state == FWindowState) return;
  FWindowState = state;
  if (FVisible && FHandle != nullptr) ShowWindow(FHandle, kShowCommands[state]);
}

void TForm::Show() {
  const HWND window = Handle();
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
  if (FHandle != nullptr) ShowWindow(FHandle, SW_HIDE);
}

void TForm::MoveWindow() {
  if (FHandle != nullptr) SetWindowPos(FHandle, nullptr, FLeft, FTop, FWidth, FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::MinimizeWindow() {
  if (FHandle != nullptr) ShowWindow(FHandle, SW_MINIMIZE);
}

std::optional<std::string> TForm::MakeLayered() {
  // Sets WS_EX_LAYERED also when the window has it already. A window whose extended style was
  // 0 would make a successful write return 0 too, so the last error tells failure from success.
  const HWND window = Handle();
  const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
  SetLastError(0);
  if (SetWindowLongA(window, GWL_EXSTYLE, style | WS_EX_LAYERED) == 0) {
    const DWORD error = GetLastError();
    if (error != 0) return SysErrorMessage(error);
  }
  return std::nullopt;
}

bool TForm::UpdateLayered(const TBitmap& image, uint8_t alpha) {
  const HWND window = Handle();
  POINT destination{FLeft, FTop};
  SIZE size{FWidth, FHeight};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
  // The device contexts live in this call only, so that a message shown after it (in whose
  // loop another window may draw) finds the image free.
  const HDC screenDC = GetDC(nullptr);
  const HDC memDC = CreateCompatibleDC(screenDC);
  const HGDIOBJ oldBitmap = SelectObject(memDC, image.Handle());
  const BOOL updated = UpdateLayeredWindow(window, screenDC, &destination, &size, memDC, &source, 0, &blend, ULW_ALPHA);
  SelectObject(memDC, oldBitmap);
  DeleteDC(memDC);
  ReleaseDC(nullptr, screenDC);
  return updated != FALSE;
}

void TForm::MakeDesktopOwned() {
  SetWindowLongPtrA(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(GetDesktopWindow()));
}

void TForm::SetStaysOnTop(bool onTop) {
  SetWindowPos(Handle(), onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TForm::WindowMoved(HWND window) {
  RECT bounds;
  if (!GetWindowRect(window, &bounds)) return;
  FLeft = bounds.left;
  FTop = bounds.top;
  FWidth = bounds.right - bounds.left;
  FHeight = bounds.bottom - bounds.top;
}

bool TForm::HandleMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT TForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_WINDOWPOSCHANGED:
      WindowMoved(window);
      break;
    case WM_LBUTTONDBLCLK:
      if (OnDblClick) OnDblClick(this);
      return 0;
    case WM_MOUSEMOVE:
      if (OnMouseMove) OnMouseMove(this, static_cast<TShiftState>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_QUERYENDSESSION:
      return CloseQuery() ? TRUE : FALSE;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
