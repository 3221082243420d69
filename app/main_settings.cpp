// The settings store: the three settings controls to and from the registry, and the program's
// entry in the per-user start-up list.
#include <string>

#include "app/main_form.h"
#include "platform/registry.h"

namespace {

constexpr char kSettingsKey[] = "Software\\Skitterling";
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kRunValue[] = "Skitterling";
// The value is read under one spelling and written under another; the registry does not
// tell them apart, so both name the same value.
constexpr char kStartupRead[] = "StartUp";
constexpr char kStartupWritten[] = "Startup";
constexpr char kOnTop[] = "OnTop";
constexpr char kFlies[] = "Flies";

// The full path of the running program, as long as it is and in any characters.
std::wstring ProgramPath() {
  std::wstring path(MAX_PATH + 1, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

void TfrmMain::LoadSettings() {
  TRegistry registry;
  // A key that cannot be opened is not reported: every value then counts as absent.
  registry.OpenKey(kSettingsKey);
  if (registry.ValueExists(kStartupRead)) chbStartup->SetChecked(registry.ReadBool(kStartupRead));
  if (registry.ValueExists(kOnTop)) chbOnTop->SetChecked(registry.ReadBool(kOnTop));
  if (registry.ValueExists(kFlies)) sedFly->SetValue(registry.ReadInteger(kFlies));
}

void TfrmMain::SaveSettings() {
  TRegistry registry;
  registry.OpenKey(kSettingsKey);
  registry.WriteBool(kOnTop, chbOnTop->Checked());
  registry.WriteBool(kStartupWritten, chbStartup->Checked());
  // As the field reads now, unclamped: a count typed beyond 99 is saved as typed.
  registry.WriteInteger(kFlies, sedFly->Value());
  registry.CloseKey();

  registry.OpenKey(kRunKey);
  if (chbStartup->Checked())
    registry.WriteString(kRunValue, L"\"" + ProgramPath() + L"\"");
  else
    registry.DeleteValue(kRunValue);
}
