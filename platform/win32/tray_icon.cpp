#include "platform/tray_icon.h"

#include <windows.h>
#include <commctrl.h>

#include "platform/form.h"
#include "platform/icon.h"
#include "platform/popup_menu.h"
#include "platform/win32/icon_native.h"
#include "platform/win32/native_window.h"
#include "platform/win32/notify_icon.h"
#include "platform/win32/window_proc.h"

namespace {

// The one icon of the program is (its form's window, kIconId); the shell reports the mouse on
// it with kCallbackMessage (WM_USER + 1) to that window.
constexpr UINT kIconId = 1;
constexpr UINT kCallbackMessage = WM_USER + 1;
constexpr UINT_PTR kSubclassId = 0x54524159;  // "TRAY"

constexpr DWORD kShellMessages[] = {NIM_ADD, NIM_DELETE, NIM_MODIFY};

}  // namespace

// The tray icon on Windows: the icon (the form's window, kIconId) in the notification area. It
// listens to the form's window for the icon's messages and for the shell's restart.
struct TTrayIconNative {
  explicit TTrayIconNative(TTrayIcon& icon)
      : FIcon(icon),
        FWindow(WindowHandle(icon.FForm.Handle())),
        FTaskbarCreated(RegisterWindowMessageA("TaskbarCreated")) {
    SetWindowSubclass(FWindow, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  }
  ~TTrayIconNative() { RemoveWindowSubclass(FWindow, SubclassProc, kSubclassId); }
  TTrayIconNative(const TTrayIconNative&) = delete;
  TTrayIconNative& operator=(const TTrayIconNative&) = delete;

  HWND Window() const { return FWindow; }

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR object) {
    auto* self = reinterpret_cast<TTrayIconNative*>(object);
    if (message != kCallbackMessage && message != self->FTaskbarCreated)
      return DefSubclassProc(window, message, wParam, lParam);
    try {
      if (message == kCallbackMessage)
        self->Mouse(static_cast<UINT>(lParam));
      else if (self->FIcon.OnAreaRecreated)
        self->FIcon.OnAreaRecreated(&self->FIcon);
    } catch (...) {
      ReportCurrentException();
    }
    return 0;
  }

  void Mouse(UINT event) {
    POINT cursor{};
    GetCursorPos(&cursor);
    switch (event) {
      case WM_LBUTTONDBLCLK:
        if (FIcon.OnDblClick) FIcon.OnDblClick(&FIcon);
        break;
      case WM_RBUTTONUP:
        if (FIcon.FPopupMenu == nullptr) break;
        // The menu opens on the release of the right button, at the pointer. Being in the
        // foreground lets it close when the user clicks elsewhere; the empty message posted as
        // soon as it has closed lets the next right click open it at once, even when the chosen
        // command then fails.
        SetForegroundWindow(FWindow);
        FIcon.FPopupMenu->Popup(cursor.x, cursor.y, NativeWindow(FWindow),
                                [this] { PostMessageA(FWindow, WM_NULL, 0, 0); });
        break;
      default:
        break;
    }
  }

  TTrayIcon& FIcon;
  HWND FWindow;
  UINT FTaskbarCreated;
};

TTrayIcon::TTrayIcon(TForm& form) : TComponent(&form), FForm(form), FNative(std::make_unique<TTrayIconNative>(*this)) {}

TTrayIcon::~TTrayIcon() = default;

bool TTrayIcon::Notify(TTrayMessage message, const TIcon& icon, const std::string& tip) {
  return ShellNotifyIcon(kShellMessages[message],
                         NotifyIconRecord(FNative->Window(), kIconId, kCallbackMessage, icon.Native().Handle, tip));
}
