/*
 * Keeps at most one registry key open and reads, writes and deletes values in it. OpenKey has to
 * succeed before values can be reached: without a key, the existence test and deletion return
 * false, while reads and writes of values throw. Boolean values are stored as integers 0 and 1.
 */
#include "platform/win32/registry.h"

#include <cstdint>

namespace {

std::string Quoted(const char* what, const std::string& name) { return std::string(what) + " '" + name + "'"; }

// Value names are plain ASCII.
std::wstring Widened(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace

TRegistry::~TRegistry() { CloseKey(); }

bool TRegistry::OpenKey(const std::string& key) {
  // The old key is closed first, so a failed open leaves no key open rather than the previous one.
  CloseKey();
  HKEY opened = nullptr;
  const LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_ALL_ACCESS, nullptr, &opened, nullptr);
  if (result != ERROR_SUCCESS) return false;
  FCurrentKey = opened;
  return true;
}

void TRegistry::CloseKey() {
  if (FCurrentKey != nullptr) RegCloseKey(FCurrentKey);
  FCurrentKey = nullptr;
}

bool TRegistry::ValueExists(const std::string& name) const {
  return FCurrentKey != nullptr &&
         RegQueryValueExA(FCurrentKey, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

int TRegistry::ReadInteger(const std::string& name) const {
  DWORD type = REG_NONE;
  uint32_t data = 0;
  // On input the size is the room in the buffer; longer data makes the query fail instead of
  // overrunning it.
  DWORD size = sizeof data;
  if (FCurrentKey == nullptr ||
      RegQueryValueExA(FCurrentKey, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
          ERROR_SUCCESS)
    throw ERegistryException(Quoted("Failed to get data for", name));
  // The type is checked only after a successful read, so the text "ab" (3 bytes with its zero) is
  // reported as a wrong type, but "hello" (6 bytes) as a failed read.
  if (type != REG_DWORD) throw ERegistryException(Quoted("Invalid data type for", name));
  // The signed conversion restores negative numbers: -1 is stored as 0xFFFFFFFF and read back as
  // -1.
  return static_cast<int32_t>(data);
}

bool TRegistry::ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

void TRegistry::WriteInteger(const std::string& name, int value) {
  const auto data = static_cast<uint32_t>(value);
  if (FCurrentKey == nullptr || RegSetValueExA(FCurrentKey, name.c_str(), 0, REG_DWORD,
                                               reinterpret_cast<const BYTE*>(&data), sizeof data) != ERROR_SUCCESS)
    throw ERegistryException(Quoted("Failed to set data for", name));
}

void TRegistry::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteString(const std::string& name, const std::wstring& value) {
  // REG_SZ data is counted in bytes and includes the terminating zero: four characters take (4 +
  // 1) * 2 = 10 bytes.
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  if (FCurrentKey == nullptr || RegSetValueExW(FCurrentKey, Widened(name).c_str(), 0, REG_SZ,
                                               reinterpret_cast<const BYTE*>(value.c_str()), bytes) != ERROR_SUCCESS)
    throw ERegistryException(Quoted("Failed to set data for", name));
}

bool TRegistry::DeleteValue(const std::string& name) {
  return FCurrentKey != nullptr && RegDeleteValueA(FCurrentKey, name.c_str()) == ERROR_SUCCESS;
}
