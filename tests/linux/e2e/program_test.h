#pragma once
// The fixture of the end-to-end cases of the Linux edition: each case in a session of its own
// (configuration folder, runtime folder, session bus), the real program started in it, and the
// program's files and windows as the test sees them.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skit_version.h"
#include "tests/linux/e2e/program_process.h"
#include "tests/linux/e2e/program_windows.h"
#include "tests/linux/e2e/session.h"

namespace program_e2e {

// The program under test, as the build made it.
inline constexpr char kProgram[] = SKIT_PROGRAM;
inline constexpr char kSettingsCaption[] = "Skitterling " SKIT_VERSION_SHORT;

// Deadlines, in seconds, for a loaded two-core machine: the first windows of a start, a
// start-up swarm of up to 99, a reaction to a signal or a key, and the end of the program.
inline constexpr double kStartSeconds = 30;
inline constexpr double kSwarmSeconds = 90;
inline constexpr double kReactionSeconds = 10;
inline constexpr double kExitSeconds = 20;

// Checks `condition` until it holds or `seconds` have passed; the last result.
bool WaitUntil(const std::function<bool()>& condition, double seconds);
// A moment for a check that nothing more happens.
void Settle();

class ProgramTest : public testing::Test {
 protected:
  const TSession& Session() const { return FSession; }
  TProgramWindows& Windows() { return FWindows; }
  std::string SettingsFile() const { return FSession.ConfigHome() + "/skitterling/settings.conf"; }
  std::string AutostartFile() const { return FSession.ConfigHome() + "/autostart/skitterling.desktop"; }

  // Writes `text` to `path`, making the folders above it.
  static void WriteText(const std::string& path, const std::string& text);
  // The file's text; nothing when there is no such file.
  static std::optional<std::string> ReadText(const std::string& path);
  // The values of the settings file by name, as the lines spell it; the last line of a name
  // counts.
  std::map<std::string, std::string> SavedSettings() const;

  // Starts `program` in this case's session; the test ends it or it is killed afterwards.
  TProgramProcess& Start(const std::string& program = kProgram);
  // Starts the program as an ordinary user, whom file permissions bind as they do not bind
  // root: the user nobody (through setpriv), with this case's configuration folder made that
  // user's. The session bus stays root's, so that copy runs without the single-instance check.
  TProgramProcess& StartAsOrdinaryUser();
  // Waits until `count` cockroaches of `program` are on the screen.
  testing::AssertionResult SwarmShown(TProgramProcess& program, size_t count, double seconds = kSwarmSeconds);
  // The cockroach windows of `program` on the screen: its windows kept out of the taskbar.
  std::vector<TProgramWindow> Cockroaches(TProgramProcess& program);
  // The window of `program` captioned `caption` that is on the screen, if there is one.
  std::optional<TProgramWindow> VisibleWindow(TProgramProcess& program, const std::string& caption);
  std::optional<TProgramWindow> WaitForVisibleWindow(TProgramProcess& program, const std::string& caption,
                                                     double seconds = kReactionSeconds);
  // Presses Return on a message box until it has gone; whether it went.
  bool CloseMessageBox(xcb_window_t box);

 private:
  TProgramProcess& Launch(const std::vector<std::string>& command);

  // Programs go first, then the session's bus and folders.
  TSession FSession;
  TProgramWindows FWindows;
  std::vector<std::unique_ptr<TProgramProcess>> FPrograms;
};

}  // namespace program_e2e
