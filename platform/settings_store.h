#pragma once
// The program's settings, kept per user: named whole numbers. Windows keeps them in the
// registry, Linux in a text file under the user's configuration folder.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/raise_site.h"

// The exit code of a program that ends although saving its settings failed.
inline constexpr int kSaveFailedExitCode = 2;

// Whether the tray's Exit still ends the program, with kSaveFailedExitCode, once a failed save
// has been reported. Windows: no, the program goes on, as the class library's does. Linux: yes,
// since a folder that cannot be written or a full disk would otherwise leave no way out.
extern const bool kExitDespiteFailedSave;

// A stored value could not be read or written; the message names the value.
class ERegistryException : public std::runtime_error, public TRaiseSite {
 public:
  explicit ERegistryException(const std::string& message);
};

class TSettingsStore {
 public:
  // Opens the store of `program` ("Skitterling"). Windows: the key
  // HKEY_CURRENT_USER\Software\<program>, created when missing. Linux: the file
  // <configuration folder>/<program in lower case>/settings.conf. A store that cannot be opened
  // is not reported here: it reads as empty and fails every write.
  explicit TSettingsStore(const std::string& program);
  TSettingsStore(const TSettingsStore&) = delete;
  TSettingsStore& operator=(const TSettingsStore&) = delete;
  ~TSettingsStore();

  // Why settings that are stored could not be read, naming where they are (Linux: a file that
  // exists but cannot be read); empty when they were read or there are none. Such a store
  // finds nothing and fails every write.
  const std::string& ReadFailure() const;

  // Names compare without regard to ASCII case.
  bool ValueExists(const std::string& name) const;
  // Raises ERegistryException "Failed to get data for '<name>'" when the value is missing or
  // too large for 32 bits, "Invalid data type for '<name>'" when it is not a whole number.
  int ReadInteger(const std::string& name) const;
  // ReadInteger, any number but 0 counting as true.
  bool ReadBool(const std::string& name) const;

  // Each raises ERegistryException "Failed to set data for '<name>'" when the write fails.
  void WriteInteger(const std::string& name, int value);
  // Stored as 1 or 0.
  void WriteBool(const std::string& name, bool value);

 private:
  struct TState;  // the backend's own
  std::unique_ptr<TState> FState;
};
