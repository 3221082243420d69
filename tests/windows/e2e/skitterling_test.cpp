/*
 * Runs one program per scenario between two clearings of the stored settings. Each start goes
 * through Launch, which sets the process and main form that the other methods use, so a start must
 * come before them. Input is posted to the program's windows, and its effect is then waited for
 * with a time limit.
 */
#include "tests/windows/e2e/skitterling_test.h"

namespace e2e {

void SkitterlingTest::SetUp() { ClearStoredSettings(); }

void SkitterlingTest::TearDown() {
  // The process goes first: it may still hold the probe, and a program left running could write
  // settings after they were cleared.
  FProgram.reset();
  FProbe.reset();
  ClearStoredSettings();
}

TSkitterlingProcess& SkitterlingTest::Start(const std::wstring& program, int showCommand) {
  return Launch(program, showCommand, nullptr);
}

TSkitterlingProcess& SkitterlingTest::StartProbed() {
  FProbe = std::make_unique<TProgramProbe>();
  return Launch(ProgramPath(), SW_SHOWNORMAL, FProbe.get());
}

TSkitterlingProcess& SkitterlingTest::Launch(const std::wstring& program, int showCommand, TProgramProbe* probe) {
  FProgram = std::make_unique<TSkitterlingProcess>(program, showCommand, probe);
  FMainForm = FProgram->WaitForMainForm(kStartTimeout);
  EXPECT_NE(FMainForm, nullptr) << "no window of class TfrmMain";
  return *FProgram;
}

TSkitterlingProcess& SkitterlingTest::StartWithSwarm(size_t count) {
  Start();
  EXPECT_TRUE(FProgram->WaitForFlyCount(count, kSwarmTimeout))
      << "start-up swarm of " << count << ", found " << FProgram->FlyWindows().size();
  return *FProgram;
}

void SkitterlingTest::TrayNotify(UINT mouseMessage) {
  constexpr UINT kIconId = 1;
  PostMessageW(FMainForm, kTrayMessage, kIconId, mouseMessage);
}

void SkitterlingTest::ChooseFromTrayMenu(TMenuChoice choice) {
  TrayNotify(WM_RBUTTONUP);
  const HWND menu = FProgram->WaitForMenu(kReactionTimeout);
  ASSERT_NE(menu, nullptr) << "the tray menu did not open";
  // The first Down selects the first item; separators are passed over.
  for (int step = 0; step <= static_cast<int>(choice); ++step) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
  // AddFive has the value 2, so steps 0, 1 and 2 posted three Downs, and Return takes the third
  // item.
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }, kReactionTimeout)) << "the menu stayed open";
}

int64_t SkitterlingTest::CloseApp() {
  PostMessageW(FMainForm, kCloseAppMessage, 0, 0);
  return ExitCode();
}

int64_t SkitterlingTest::ExitCode(uint32_t milliseconds) {
  const std::optional<DWORD> code = FProgram->WaitForExit(milliseconds);
  // The wider type keeps -1 apart from every exit code: 0xFFFFFFFF comes back as 4294967295.
  return code ? static_cast<int64_t>(*code) : -1;
}

}  // namespace e2e
