#include "platform/win_control.h"

#include <commctrl.h>

#include "platform/exceptions.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/win32/native_window.h"
#include "platform/win32/window_proc.h"

namespace {

constexpr UINT_PTR kSubclassId = 0x534B4954;  // "SKIT": marks the subclass as ours
// The window property that leads from a control's window to its object.
constexpr wchar_t kObjectProperty[] = L"SkitControl";

}  // namespace

TWinControl::TWinControl(TComponent* owner, TForm& parent, int controlId, const wchar_t* windowClass, DWORD style,
                         DWORD exStyle, const TBounds& bounds, std::wstring_view text)
    : TComponent(owner), FControlId(controlId), FBounds(bounds) {
  InitCommonControlClasses();
  const std::wstring caption(text);
  FHandle = CreateWindowExW(exStyle, windowClass, caption.c_str(), style | WS_CHILD | WS_VISIBLE, bounds.Left,
                            bounds.Top, bounds.Width, bounds.Height, WindowHandle(parent.Handle()),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), GetModuleHandleW(nullptr), nullptr);
  if (FHandle == nullptr) {
    const DWORD code = GetLastError();
    throw EOSError("CreateWindowExW of control " + std::to_string(controlId), code);
  }
  SetPropW(FHandle, kObjectProperty, this);
  SetWindowSubclass(FHandle, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

TWinControl::~TWinControl() {
  RemovePropW(FHandle, kObjectProperty);
  RemoveWindowSubclass(FHandle, SubclassProc, kSubclassId);
  DestroyWindow(FHandle);
}

void TWinControl::SetBounds(const TBounds& bounds) {
  FBounds = bounds;
  SetWindowPos(FHandle, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring TWinControl::Text() const {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(FHandle)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(FHandle, text.data(), static_cast<int>(text.size()))));
  return text;
}

void TWinControl::SetText(std::wstring_view text) { SetWindowTextW(FHandle, std::wstring(text).c_str()); }

void TWinControl::SetFont(const TFont& font) {
  SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), TRUE);
}

TWinControl* TWinControl::FromHandle(HWND window) {
  return window != nullptr ? static_cast<TWinControl*>(GetPropW(window, kObjectProperty)) : nullptr;
}

void TWinControl::CommandNotify(WORD) {}

bool TWinControl::Notify(const NMHDR&, LRESULT&) { return false; }

HBRUSH TWinControl::ControlColor(HDC) { return nullptr; }

LRESULT TWinControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultProc(message, wParam, lParam);
}

LRESULT TWinControl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(FHandle, message, wParam, lParam);
}

LRESULT CALLBACK TWinControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR object) {
  if (message == WM_NCDESTROY) {
    RemovePropW(window, kObjectProperty);
    RemoveWindowSubclass(window, SubclassProc, kSubclassId);
    return DefSubclassProc(window, message, wParam, lParam);
  }
  try {
    return reinterpret_cast<TWinControl*>(object)->WindowProc(message, wParam, lParam);
  } catch (...) {
    ReportCurrentException();
    return 0;
  }
}

bool ReflectControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      TWinControl* control = TWinControl::FromHandle(reinterpret_cast<HWND>(lParam));
      if (control == nullptr) return false;
      control->CommandNotify(HIWORD(wParam));
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      TWinControl* control = TWinControl::FromHandle(header->hwndFrom);
      return control != nullptr && control->Notify(*header, result);
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT: {
      TWinControl* control = TWinControl::FromHandle(reinterpret_cast<HWND>(lParam));
      HBRUSH brush = control != nullptr ? control->ControlColor(reinterpret_cast<HDC>(wParam)) : nullptr;
      if (brush == nullptr) return false;
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    default:
      return false;
  }
}

void InitCommonControlClasses() {
  static const bool initialised = [] {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    return InitCommonControlsEx(&classes) != FALSE;
  }();
  (void)initialised;
}
