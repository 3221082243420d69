// The settings store over the registry: one key under HKEY_CURRENT_USER, open for the life of
// the store.
#include "platform/settings_store.h"

#include "platform/win32/registry.h"

struct TSettingsStore::TState {
  TRegistry Registry;
};

TSettingsStore::TSettingsStore(const std::string& program) : FState(std::make_unique<TState>()) {
  // A key that cannot be opened is not reported: every value then counts as absent.
  FState->Registry.OpenKey("Software\\" + program);
}

TSettingsStore::~TSettingsStore() = default;

bool TSettingsStore::ValueExists(const std::string& name) const { return FState->Registry.ValueExists(name); }

int TSettingsStore::ReadInteger(const std::string& name) const { return FState->Registry.ReadInteger(name); }

bool TSettingsStore::ReadBool(const std::string& name) const { return FState->Registry.ReadBool(name); }

void TSettingsStore::WriteInteger(const std::string& name, int value) { FState->Registry.WriteInteger(name, value); }

void TSettingsStore::WriteBool(const std::string& name, bool value) { FState->Registry.WriteBool(name, value); }
