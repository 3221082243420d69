/*
 * Tests use these functions to put registry values in place before the program runs and to read
 * back what it left. Writers create the key on demand, while readers open it with read rights and
 * return a missing key or value as an empty result. Raw bytes travel in TStoredValue and are
 * decoded only when asked for. Denying access to the start-up list's key saves its old permissions
 * in a process-wide buffer, which ClearStoredSettings must put back before it can delete values
 * there.
 */
#include "tests/windows/e2e/stored_settings.h"

#include <sddl.h>

#include <algorithm>
#include <stdexcept>

namespace e2e {
namespace {

// Everyone: every key right denied, reading the permissions allowed. The owner may still
// change them (WRITE_DAC is implied for the owner).
constexpr wchar_t kDenyEveryone[] = L"D:P(D;;KA;;;WD)(A;;RC;;;WD)";
constexpr wchar_t kAllowEveryone[] = L"D:(A;;KA;;;WD)";

// The key must have been opened with WRITE_DAC. Only the access list is replaced; owner and group
// stay.
void SetKeyPermissions(HKEY key, const wchar_t* descriptorText) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptorText, SDDL_REVISION_1, &descriptor, nullptr))
    throw std::runtime_error("ConvertStringSecurityDescriptorToSecurityDescriptorW failed");
  const LONG result = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
  // Freed before the result is checked, so that the throw below does not leak the descriptor.
  LocalFree(descriptor);
  if (result != ERROR_SUCCESS) throw std::runtime_error("RegSetKeySecurity failed with " + std::to_string(result));
}

// Opens the key or creates it with its missing parents. The caller closes the handle.
HKEY CreateKey(const wchar_t* path) {
  HKEY key = nullptr;
  const LONG result =
      RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) throw std::runtime_error("RegCreateKeyExW failed with " + std::to_string(result));
  return key;
}

// The start-up list key's permissions (its DACL, as a self-relative security descriptor) from
// before DenyAccessToRunKey; empty while they have not been changed.
std::vector<BYTE>& RunKeyPermissions() {
  static std::vector<BYTE> permissions;
  return permissions;
}

void RestoreRunKeyPermissions() {
  std::vector<BYTE>& permissions = RunKeyPermissions();
  if (permissions.empty()) return;
  HKEY key = nullptr;
  // Asks for WRITE_DAC alone, the right an owner keeps under the deny list; a wider request would
  // be refused.
  LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, WRITE_DAC, &key);
  if (result == ERROR_SUCCESS) {
    result = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, permissions.data());
    RegCloseKey(key);
  }
  if (result != ERROR_SUCCESS)
    throw std::runtime_error("restoring the start-up key's permissions failed with " + std::to_string(result));
  // Reached only after success, so a failed restore keeps the saved copy for another try.
  permissions.clear();
}

// The first query yields the type and byte count, the second the bytes. Callers have already found
// the value to exist.
TStoredValue ReadValue(HKEY key, const std::wstring& name) {
  TStoredValue value;
  value.Name = name;
  DWORD size = 0;
  RegQueryValueExW(key, name.c_str(), nullptr, &value.Type, nullptr, &size);
  value.Data.resize(size);
  RegQueryValueExW(key, name.c_str(), nullptr, &value.Type, value.Data.data(), &size);
  value.Data.resize(size);
  return value;
}

}  // namespace

std::optional<int32_t> TStoredValue::Number() const {
  // Size alone is not enough: the text "5" with its terminator also takes 4 bytes.
  if (Type != REG_DWORD || Data.size() != 4) return std::nullopt;
  // Little-endian: 2A 00 00 00 gives 42, FD FF FF FF gives -3. The top byte is widened to unsigned
  // first, so its shift cannot overflow a signed int.
  return static_cast<int32_t>(Data[0] | Data[1] << 8 | Data[2] << 16 | static_cast<uint32_t>(Data[3]) << 24);
}

std::wstring TStoredValue::Text() const {
  std::wstring text(reinterpret_cast<const wchar_t*>(Data.data()), Data.size() / sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

void ClearStoredSettings() {
  RestoreRunKeyPermissions();
  HKEY key = nullptr;
  // A denied key must be opened up before the deletions below can work; a missing one is skipped.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, WRITE_DAC, &key) == ERROR_SUCCESS) {
    SetKeyPermissions(key, kAllowEveryone);
    RegCloseKey(key);
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
  RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKey);
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
    RegDeleteValueW(key, kRunValue);
    RegCloseKey(key);
  }
}

void StoreNumber(const wchar_t* name, int32_t value) {
  HKEY key = CreateKey(kSettingsKey);
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

void StoreText(const wchar_t* keyPath, const wchar_t* name, const std::wstring& text, DWORD type) {
  HKEY key = CreateKey(keyPath);
  RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

std::optional<TStoredValue> StoredValue(const wchar_t* keyPath, const wchar_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
  std::optional<TStoredValue> value;
  // This probe keeps a missing value apart from one that exists with no data.
  if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) value = ReadValue(key, name);
  RegCloseKey(key);
  return value;
}

std::optional<int32_t> StoredNumber(const wchar_t* name) {
  const std::optional<TStoredValue> value = StoredValue(kSettingsKey, name);
  return value ? value->Number() : std::nullopt;
}

bool KeyExists(const wchar_t* keyPath) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::vector<TStoredValue> StoredSettings() {
  std::vector<TStoredValue> values;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    // Reset on each pass, because the call replaces the buffer's capacity with the name's length.
    DWORD length = 256;
    if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    values.push_back(ReadValue(key, std::wstring(name, length)));
  }
  RegCloseKey(key);
  // Enumeration order is not guaranteed; sorting lets tests address values by index, such as
  // Flies, OnTop, Startup.
  std::sort(values.begin(), values.end(),
            [](const TStoredValue& a, const TStoredValue& b) { return _wcsicmp(a.Name.c_str(), b.Name.c_str()) < 0; });
  return values;
}

void DenyAccessToSettingsKey() {
  HKEY key = CreateKey(kSettingsKey);
  SetKeyPermissions(key, kDenyEveryone);
  RegCloseKey(key);
}

void DenyAccessToRunKey() {
  HKEY key = CreateKey(kRunKey);
  std::vector<BYTE>& permissions = RunKeyPermissions();
  // Saved only while no copy is held, so the deny list cannot replace the original permissions.
  if (permissions.empty()) {
    DWORD size = 0;
    // With no buffer, this call only reports the size needed.
    RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, nullptr, &size);
    permissions.resize(size);
    const LONG result = RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, permissions.data(), &size);
    if (result != ERROR_SUCCESS) {
      // Empty again, so that a later restore does not write back an unfilled buffer.
      permissions.clear();
      RegCloseKey(key);
      throw std::runtime_error("reading the start-up key's permissions failed with " + std::to_string(result));
    }
  }
  SetKeyPermissions(key, kDenyEveryone);
  RegCloseKey(key);
}

}  // namespace e2e
