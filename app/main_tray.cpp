// The tray icon, its popup menu and the menu's commands.
#include "app/main_form.h"
#include "app/pages.h"
#include "platform/halt.h"
#include "platform/shell.h"
#include "platform/tray_icon.h"

namespace {

// The one icon of the program is (main form's window, kTrayIconId).
constexpr UINT kTrayIconId = 1;
constexpr char kTrayTip[] = "Skitterling";
constexpr int kExitCode = 255;
constexpr int kAddFiveCount = 5;

}  // namespace

void TfrmMain::NotifyTray(int action, HICON icon) {
  DWORD message = 0;
  switch (action) {
    case kTrayAdd:
      message = NIM_ADD;
      break;
    case kTrayDelete:
      message = NIM_DELETE;
      break;
    case kTrayModify:
      message = NIM_MODIFY;
      break;
    default:
      return;
  }
  // The result is not looked at: a failed add leaves the program without an icon.
  ShellNotifyIcon(message, NotifyIconRecord(Handle(), kTrayIconId, WM_TRAYICON, icon, kTrayTip));
  if (action != kTrayModify) FTrayIconShown = action == kTrayAdd;
}

void TfrmMain::WMTrayIcon(WPARAM, LPARAM lParam) {
  POINT cursor{};
  GetCursorPos(&cursor);
  switch (lParam) {
    case WM_LBUTTONDBLCLK:
      Settings1Click(this);
      break;
    case WM_RBUTTONUP:
      // The menu opens on the release of the right button, at the pointer. Being in the
      // foreground lets it close when the user clicks elsewhere; the empty message posted as
      // soon as it has closed lets the next right click open it at once, even when the chosen
      // command then fails.
      SetForegroundWindow(Handle());
      PopupMenu->Popup(cursor.x, cursor.y, Handle(), [this] { PostMessageA(Handle(), WM_NULL, 0, 0); });
      break;
    default:
      break;
  }
}

void TfrmMain::Settings1Click(TObject*) { Show(); }

void TfrmMain::pmiAddClick(TObject*) { AddFly(); }

void TfrmMain::Add5flies1Click(TObject*) {
  for (int count = 0; count < kAddFiveCount; ++count) AddFly();
}

void TfrmMain::Closeallflies1Click(TObject*) { CloseAllFlies(); }

void TfrmMain::pmiAboutClick(TObject*) { OpenWebPage(pages::kAboutPage); }

void TfrmMain::pmiExitClick(TObject*) {
  NotifyTray(kTrayDelete, ApplicationIcon());
  SaveSettingsOrKeepIcon();
  // Ends at once: the close query does not run, so the icon goes and the settings are saved
  // exactly once.
  Halt(kExitCode);
}

void TfrmMain::SaveSettingsOrKeepIcon() {
  try {
    SaveSettings();
  } catch (...) {
    // The program goes on after the error is reported, and the icon is its only handle.
    NotifyTray(kTrayAdd, FormIcon());
    throw;
  }
}

void TfrmMain::TaskbarCreated() {
  if (FTrayIconShown) NotifyTray(kTrayAdd, FormIcon());
}

void TfrmMain::WMEndSession(bool ending) {
  // The session end was cancelled after the query had removed the icon: the program goes on.
  if (!ending && !FTrayIconShown) NotifyTray(kTrayAdd, FormIcon());
}
