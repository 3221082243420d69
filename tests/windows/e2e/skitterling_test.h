#pragma once
// The fixture of the end-to-end scenarios: a clean registry before and after, the program
// started on it, and the ways a user and the shell drive it.

#include <gtest/gtest.h>

#include <memory>

#include "tests/windows/e2e/program_probe.h"
#include "tests/windows/e2e/skitterling_process.h"
#include "tests/windows/e2e/stored_settings.h"

namespace e2e {

inline constexpr UINT kTrayMessage = WM_USER + 1;  // WM_TRAYICON
inline constexpr UINT kCloseAppMessage = 0x0469;   // WM_CLOSEAPP

// Time allowed for the program to start, to make its start-up swarm and to end. Wine makes a
// layered window in a few hundred milliseconds.
inline constexpr uint32_t kStartTimeout = 20000;
inline constexpr uint32_t kSwarmTimeout = 120000;
inline constexpr uint32_t kExitTimeout = 20000;
inline constexpr uint32_t kReactionTimeout = 10000;
// How long a count is watched to be sure that nothing more comes.
inline constexpr uint32_t kSettleTime = 1500;

// The items of the tray menu that a user can choose, top to bottom (separators are skipped).
enum class TMenuChoice { Settings, Add, AddFive, CloseAll, About, Exit };

class SkitterlingTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the program and waits for its main form's window.
  TSkitterlingProcess& Start(const std::wstring& program = ProgramPath(), int showCommand = SW_SHOWNORMAL);
  // Starts the program and waits until its start-up swarm of `count` cockroaches is there.
  TSkitterlingProcess& StartWithSwarm(size_t count);
  // Starts the program with the probe inside it (program_probe.h).
  TSkitterlingProcess& StartProbed();

  TSkitterlingProcess& Program() { return *FProgram; }
  // The probe of a program started by StartProbed.
  TProgramProbe& Probe() { return *FProbe; }
  HWND MainForm() const { return FMainForm; }

  // The shell's notifications of mouse activity over the tray icon.
  void TrayNotify(UINT mouseMessage);
  // Right-clicks the tray icon and chooses `choice` from the menu with the keyboard.
  void ChooseFromTrayMenu(TMenuChoice choice);
  // Sends WM_CLOSEAPP and returns the exit code, or -1 when the program did not end.
  int64_t CloseApp();
  // Waits for the end of the program: its exit code, or -1 when it did not end.
  int64_t ExitCode(uint32_t milliseconds = kExitTimeout);

 private:
  TSkitterlingProcess& Launch(const std::wstring& program, int showCommand, TProgramProbe* probe);

  std::unique_ptr<TProgramProbe> FProbe;
  std::unique_ptr<TSkitterlingProcess> FProgram;
  HWND FMainForm = nullptr;
};

}  // namespace e2e
