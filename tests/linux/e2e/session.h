#pragma once
// A user session of the test's own for each case: a fresh temporary folder holding the
// configuration folder (XDG_CONFIG_HOME) and the runtime folder (XDG_RUNTIME_DIR, mode 0700),
// and a session bus (a dbus-daemon listening in the runtime folder), all gone afterwards.

#include <sys/types.h>

#include <string>
#include <vector>

namespace program_e2e {

class TSession {
 public:
  TSession();
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  const std::string& Root() const { return FRoot; }
  std::string ConfigHome() const { return FRoot + "/config"; }
  std::string RuntimeFolder() const { return FRoot + "/runtime"; }
  // The test's environment with this session's folders and bus in place of its own.
  std::vector<std::string> Environment() const;

 private:
  void StartBus();
  void StopBus();

  std::string FRoot;
  pid_t FBus = -1;
  std::string FBusAddress;
};

}  // namespace program_e2e
