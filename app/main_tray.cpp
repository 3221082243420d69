// The tray icon, its popup menu and the menu's commands.
#include <exception>

#include "app/main_form.h"
#include "app/pages.h"
#include "platform/application.h"
#include "platform/halt.h"
#include "platform/settings_store.h"
#include "platform/shell.h"

namespace {

constexpr char kTrayTip[] = "Skitterling";
constexpr int kExitCode = 255;
constexpr int kAddFiveCount = 5;

}  // namespace

void TfrmMain::NotifyTray(TTrayAction action, const TIcon& icon) {
  TTrayMessage message = tmAdd;
  switch (action) {
    case kTrayAdd:
      message = tmAdd;
      break;
    case kTrayDelete:
      message = tmDelete;
      break;
    case kTrayModify:
      message = tmModify;
      break;
  }
  // The result is not looked at: a failed add leaves the program without an icon.
  TrayIcon->Notify(message, icon, kTrayTip);
  if (action != kTrayModify) FTrayIconShown = action == kTrayAdd;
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
  try {
    SaveSettingsOrKeepIcon();
  } catch (...) {
    if (!kExitDespiteFailedSave) throw;
    // The user learns that the settings are lost, then gets the end asked for.
    Application->HandleException(std::current_exception());
    Halt(kSaveFailedExitCode);
  }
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

void TfrmMain::SessionEnd(bool ending) {
  // The session end was cancelled after the query had removed the icon: the program goes on.
  if (!ending && !FTrayIconShown) NotifyTray(kTrayAdd, FormIcon());
}
