#pragma once
// Registry access under HKEY_CURRENT_USER, one key at a time, as the Windows settings store and
// start-up entry use it.
// Every key is opened (and created when missing) with full access and closed again by the
// same object; nothing stays open between operations.

#include "platform/win32/backend.h"

#include <windows.h>

#include <string>

#include "platform/settings_store.h"  // ERegistryException

class TRegistry {
 public:
  TRegistry() = default;
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;
  ~TRegistry();

  // Opens `key` below HKEY_CURRENT_USER with full access, creating it as a non-volatile key
  // when it is missing (RegCreateKeyExA). Returns false when it cannot; later reads then find
  // nothing and writes fail.
  bool OpenKey(const std::string& key);
  void CloseKey();

  bool ValueExists(const std::string& name) const;
  // Reads at most 4 bytes. Raises ERegistryException "Failed to get data for '<name>'" when
  // the data is longer (or the read fails), "Invalid data type for '<name>'" when it fits but
  // is not REG_DWORD.
  int ReadInteger(const std::string& name) const;
  // ReadInteger, any number but 0 counting as true.
  bool ReadBool(const std::string& name) const;

  // Each raises ERegistryException "Failed to set data for '<name>'" when the write fails,
  // also when no key is open.
  void WriteInteger(const std::string& name, int value);
  void WriteBool(const std::string& name, bool value);
  // Stored as REG_SZ through the wide registry function, so any path survives intact.
  void WriteString(const std::string& name, const std::wstring& value);

  // Removes a value; true when it was removed. A value that is not there is no error.
  bool DeleteValue(const std::string& name);

 private:
  HKEY FCurrentKey = nullptr;
};
