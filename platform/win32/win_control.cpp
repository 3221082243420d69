/*
 * Creates system controls as child windows and routes their messages to C++ objects. Two links
 * lead from a window to its TControlNative: the subclass data, used for messages sent to the
 * control itself, and a window property, used by ReflectControlMessage for notifications that the
 * control sends to its parent. Both are set after the window exists and removed before it is
 * destroyed. TWinControl owns the TControlNative and carries out changes of bounds, text and font
 * through its window.
 */
#include "platform/win_control.h"

#include <windows.h>
#include <commctrl.h>

#include "platform/exceptions.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/win32/control_native.h"
#include "platform/win32/font_native.h"
#include "platform/win32/native_window.h"
#include "platform/win32/window_proc.h"

namespace {

constexpr UINT_PTR kSubclassId = 0x534B4954;  // "SKIT": marks the subclass as ours
// The window property that leads from a control's window to its native part.
constexpr wchar_t kObjectProperty[] = L"SkitControl";

HWND MakeControlWindow(TForm& parent, int controlId, const TControlClass& controlClass, const TBounds& bounds,
                       std::wstring_view text) {
  // The common control classes must be registered before CreateWindowExW can find them by name.
  InitCommonControlClasses();
  // The view need not end in a null character, which CreateWindowExW requires, so the text is
  // copied.
  const std::wstring caption(text);
  // For a child window the menu argument carries the control id, which the parent gets back in the
  // low word of WM_COMMAND's wParam.
  const HWND window = CreateWindowExW(controlClass.ExStyle, controlClass.Name, caption.c_str(),
                                      controlClass.Style | WS_CHILD | WS_VISIBLE, bounds.Left, bounds.Top,
                                      bounds.Width, bounds.Height, WindowHandle(parent.Handle()),
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)),
                                      GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) {
    // The code is read before the message is built, because allocating the string could change the
    // thread's last error.
    const DWORD code = GetLastError();
    throw EOSError("CreateWindowExW of control " + std::to_string(controlId), code);
  }
  return window;
}

}  // namespace

TControlNative::TControlNative(TForm& parent, int controlId, const TControlClass& controlClass, const TBounds& bounds,
                               std::wstring_view text)
    : Handle(MakeControlWindow(parent, controlId, controlClass, bounds, text)) {
  // Messages sent during CreateWindowExW arrive before these links exist, so the control's own
  // class handles them alone.
  SetPropW(Handle, kObjectProperty, this);
  SetWindowSubclass(Handle, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

TControlNative::~TControlNative() {
  // Both links go before DestroyWindow, so the messages it sends no longer reach an object that is
  // already being destroyed.
  RemovePropW(Handle, kObjectProperty);
  RemoveWindowSubclass(Handle, SubclassProc, kSubclassId);
  DestroyWindow(Handle);
}

// Gives null for a null window and for a window without the property, so callers need a single
// check. Menu commands, whose lParam is 0, take this path.
TControlNative* TControlNative::FromHandle(HWND window) {
  return window != nullptr ? static_cast<TControlNative*>(GetPropW(window, kObjectProperty)) : nullptr;
}

TBounds TControlNative::Place(const TBounds& bounds) {
  SetWindowPos(Handle, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height, SWP_NOZORDER | SWP_NOACTIVATE);
  return bounds;
}

void TControlNative::CommandNotify(WORD) {}

bool TControlNative::Notify(const NMHDR&, LRESULT&) { return false; }

HBRUSH TControlNative::ControlColor(HDC) { return nullptr; }

LRESULT TControlNative::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultProc(message, wParam, lParam);
}

LRESULT TControlNative::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(Handle, message, wParam, lParam);
}

LRESULT CALLBACK TControlNative::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR object) {
  // This is the last message a window receives, also when its parent takes it down. The links are
  // removed by window handle and the object is not called.
  if (message == WM_NCDESTROY) {
    RemovePropW(window, kObjectProperty);
    RemoveWindowSubclass(window, SubclassProc, kSubclassId);
    return DefSubclassProc(window, message, wParam, lParam);
  }
  try {
    return reinterpret_cast<TControlNative*>(object)->WindowProc(message, wParam, lParam);
  } catch (...) {
    ReportCurrentException();
    return 0;
  }
}

bool ReflectControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      TControlNative* control = TControlNative::FromHandle(reinterpret_cast<HWND>(lParam));
      if (control == nullptr) return false;
      control->CommandNotify(HIWORD(wParam));
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      TControlNative* control = TControlNative::FromHandle(header->hwndFrom);
      return control != nullptr && control->Notify(*header, result);
    }
    // The system also sends WM_CTLCOLORSTATIC for read-only and disabled edit fields. A null brush
    // leaves the message unhandled, so the caller can fall back to default colours.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT: {
      TControlNative* control = TControlNative::FromHandle(reinterpret_cast<HWND>(lParam));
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
  // The initialiser of a local static runs once, so making each control can call this at little
  // cost.
  static const bool initialised = [] {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    return InitCommonControlsEx(&classes) != FALSE;
  }();
  (void)initialised;
}

TWinControl::TWinControl(TComponent* owner, int controlId, const TBounds& bounds,
                         std::unique_ptr<TControlNative> native)
    : TComponent(owner), FNative(std::move(native)), FControlId(controlId), FBounds(bounds) {}

TWinControl::~TWinControl() = default;

void TWinControl::SetBounds(const TBounds& bounds) { FBounds = FNative->Place(bounds); }

std::wstring TWinControl::Text() const {
  const HWND window = FNative->Handle;
  // The extra character leaves room for the terminating null. For "Save" the buffer holds 5
  // characters, GetWindowTextW returns 4, and the resize drops the null.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

void TWinControl::SetText(std::wstring_view text) { SetWindowTextW(FNative->Handle, std::wstring(text).c_str()); }

void TWinControl::SetFont(const TFont& font) {
  // WM_SETFONT does not pass ownership, so the font handle must exist for as long as the control
  // draws with it.
  SendMessageW(FNative->Handle, WM_SETFONT, reinterpret_cast<WPARAM>(font.Native().Handle), TRUE);
}
