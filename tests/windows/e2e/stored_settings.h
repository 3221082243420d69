#pragma once
// The program's settings in the registry of the test prefix, prepared before a scenario and
// read after it.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

inline constexpr wchar_t kSettingsKey[] = L"Software\\Skitterling";
inline constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kRunValue[] = L"Skitterling";

struct TStoredValue {
  std::wstring Name;
  DWORD Type = REG_NONE;
  std::vector<BYTE> Data;

  // The number of a REG_DWORD of 4 bytes; nothing for any other value.
  std::optional<int32_t> Number() const;
  // The text of a REG_SZ, without its terminating zero.
  std::wstring Text() const;
};

// Removes the settings key (whatever its permissions) and the program's start-up entry, after
// giving the start-up list's key back its permissions.
void ClearStoredSettings();

void StoreNumber(const wchar_t* name, int32_t value);
// Stores `text` as a REG_SZ, or as `type` (REG_EXPAND_SZ) when given.
void StoreText(const wchar_t* key, const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ);

// The value `name` under `key` (below HKEY_CURRENT_USER), if it is there.
std::optional<TStoredValue> StoredValue(const wchar_t* key, const wchar_t* name);
// The number stored as `name` under the settings key; nothing when there is no such value or
// it is not a 4-byte number.
std::optional<int32_t> StoredNumber(const wchar_t* name);
// Whether `key` (below HKEY_CURRENT_USER) exists.
bool KeyExists(const wchar_t* key);
inline bool SettingsKeyExists() { return KeyExists(kSettingsKey); }
// Every value under the settings key, sorted by name ignoring case.
std::vector<TStoredValue> StoredSettings();

// Makes the settings key refuse every access, so that the program can neither open nor
// create it; ClearStoredSettings undoes this.
void DenyAccessToSettingsKey();
// Makes the key of the start-up list refuse every access in the same way; ClearStoredSettings
// gives it back the permissions it had.
void DenyAccessToRunKey();

}  // namespace e2e
