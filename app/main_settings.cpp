// The settings store: the three settings controls to and from the user's settings, and the
// program's entry among the programs that start with the session.
#include "app/main_form.h"
#include "fly/walk_area_choice.h"
#include "platform/application.h"
#include "platform/session_start.h"
#include "platform/settings_store.h"

namespace {

constexpr char kProgram[] = "Skitterling";
// The value is read under one spelling and written under another; the store does not tell
// them apart, so both name the same value.
constexpr char kStartupRead[] = "StartUp";
constexpr char kStartupWritten[] = "Startup";
constexpr char kOnTop[] = "OnTop";
constexpr char kFlies[] = "Flies";
// Read only: whether the cockroaches walk on every monitor, not just the primary one. Nothing in
// the program changes it, so the save leaves it as the user set it.
constexpr char kAllMonitors[] = "AllMonitors";

}  // namespace

void TfrmMain::LoadSettings() {
  const TSettingsStore store(kProgram);
  if (!store.ReadFailure().empty()) {
    // The program runs with the defaults, and saves nothing over settings it could not read.
    Application->ShowException(store.ReadFailure() + "; Skitterling runs with the default settings and saves none");
    return;
  }
  if (store.ValueExists(kStartupRead)) chbStartup->SetChecked(store.ReadBool(kStartupRead));
  if (store.ValueExists(kOnTop)) chbOnTop->SetChecked(store.ReadBool(kOnTop));
  if (store.ValueExists(kFlies)) sedFly->SetValue(store.ReadInteger(kFlies));
  if (store.ValueExists(kAllMonitors)) fly::SetWalkOnAllMonitors(store.ReadBool(kAllMonitors));
  FSettingsLoaded = true;
}

void TfrmMain::SaveSettings() {
  // A close during a failed start (inside its error report's message loop) must not replace
  // the stored settings with the defaults.
  if (!FSettingsLoaded) return;
  {
    // Closed again before the start-up entry is touched.
    TSettingsStore store(kProgram);
    store.WriteBool(kOnTop, chbOnTop->Checked());
    store.WriteBool(kStartupWritten, chbStartup->Checked());
    // As the field reads now, unclamped: a count typed beyond 99 is saved as typed.
    store.WriteInteger(kFlies, sedFly->Value());
  }
  SetStartWithSession(kProgram, chbStartup->Checked());
}
