// The ways out of the program, their exit codes and saves, and the tray icon whenever the
// program goes on running instead.
#include <memory>
#include <type_traits>
#include <vector>

#include "tests/windows/e2e/foreign_windows.h"
#include "tests/windows/e2e/notification_area.h"
#include "tests/windows/e2e/skitterling_test.h"

namespace e2e {
namespace {

using ShutdownTest = SkitterlingTest;

// What every save writes for the defaults, with the start-up entry.
void ExpectDefaultsSaved() {
  const std::vector<TStoredValue> stored = StoredSettings();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].Number(), 2);  // Flies, as the scenarios store it
  EXPECT_EQ(stored[1].Number(), 1);  // OnTop
  EXPECT_EQ(stored[2].Number(), 1);  // Startup
  EXPECT_TRUE(StoredValue(kRunKey, kRunValue).has_value());
}

TEST_F(ShutdownTest, ExitFromTheTrayMenuSavesAndEndsWithExitCode255) {
  StoreNumber(L"Flies", 2);
  StartWithSwarm(2);
  ChooseFromTrayMenu(TMenuChoice::Exit);
  EXPECT_EQ(ExitCode(), 255);
  ExpectDefaultsSaved();
}

// The icon is seen in Wine's own notification area while the program runs, and Exit takes it
// out. Wine also drops the icons of an owner window that is destroyed, so the area after the
// end cannot tell the command's removal from Wine's clean-up: the probe inside the program
// looks when the program's main form window is destroyed, before which only the command can
// have removed the icon.
TEST_F(ShutdownTest, ExitTakesTheIconOutOfTheNotificationAreaBeforeTheProgramsWindowsGo) {
  StoreNumber(L"Flies", 1);
  StartProbed();
  ASSERT_TRUE(Program().WaitForFlyCount(1, kSwarmTimeout));
  // No cockroach may walk over the notification area while its pixels are read.
  ChooseFromTrayMenu(TMenuChoice::CloseAll);
  ASSERT_TRUE(Program().WaitForFlyCount(0, kReactionTimeout));
  const std::unique_ptr<std::remove_pointer_t<HICON>, decltype(&DestroyIcon)> programIcon(
      ProgramSmallIcon(ProgramPath()), DestroyIcon);
  const HICON icon = programIcon.get();
  ASSERT_NE(icon, nullptr);
  HWND shown = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (shown = NotificationAreaIconShowing(icon)) != nullptr; }, kReactionTimeout))
      << NotificationAreaIcons().size() << " icons in the notification area, none of them the program's";
  Probe().Watch(shown);

  ChooseFromTrayMenu(TMenuChoice::Exit);
  EXPECT_EQ(ExitCode(), 255);
  EXPECT_EQ(Probe().WatchedWindowExistedAtMainFormEnd(), false) << "the icon was still there as the program ended";
  EXPECT_TRUE(WaitUntil([&] { return NotificationAreaIconShowing(icon) == nullptr; }, kReactionTimeout));
}

enum class TCloseRequest { CloseAppToMainForm, CloseToMainForm, CloseToApplicationWindow };

class CloseRequestTest : public SkitterlingTest, public testing::WithParamInterface<TCloseRequest> {};

// WM_CLOSEAPP, WM_CLOSE to the main form and the taskbar button's Close (WM_CLOSE to the
// application window) all close the main form: the save, then exit code 0.
TEST_P(CloseRequestTest, ClosesTheMainFormSavesAndEndsWithExitCode0) {
  StoreNumber(L"Flies", 2);
  StartWithSwarm(2);
  switch (GetParam()) {
    case TCloseRequest::CloseAppToMainForm:
      PostMessageW(MainForm(), kCloseAppMessage, 0, 0);
      break;
    case TCloseRequest::CloseToMainForm:
      PostMessageW(MainForm(), WM_CLOSE, 0, 0);
      break;
    case TCloseRequest::CloseToApplicationWindow:
      PostMessageW(Program().Windows(L"TApplication").at(0), WM_CLOSE, 0, 0);
      break;
  }
  EXPECT_EQ(ExitCode(), 0);
  ExpectDefaultsSaved();
}

INSTANTIATE_TEST_SUITE_P(Requests, CloseRequestTest,
                         testing::Values(TCloseRequest::CloseAppToMainForm, TCloseRequest::CloseToMainForm,
                                         TCloseRequest::CloseToApplicationWindow));

TEST_F(ShutdownTest, ASessionEndCancelledAfterTheQueryBringsTheIconBack) {
  StoreNumber(L"Flies", 2);
  StartWithSwarm(2);
  LRESULT answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(MainForm(), WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, kReactionTimeout,
                                  reinterpret_cast<DWORD_PTR*>(&answer)));
  EXPECT_EQ(answer, TRUE);  // Windows may end
  EXPECT_FALSE(TrayIconPresent(MainForm()));
  ExpectDefaultsSaved();

  ClearStoredSettings();
  SendMessageTimeoutW(MainForm(), WM_ENDSESSION, FALSE, 0, SMTO_ABORTIFHUNG, kReactionTimeout, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return TrayIconPresent(MainForm()); }, kReactionTimeout));
  EXPECT_TRUE(Program().Running());
  EXPECT_EQ(Program().FlyWindows().size(), 2u);
  EXPECT_TRUE(StoredSettings().empty());  // the cancel saves nothing
}

TEST_F(ShutdownTest, ASessionEndConfirmedEndsTheProgramWithExitCode0) {
  StoreNumber(L"Flies", 2);
  StartWithSwarm(2);
  const HWND applicationWindow = Program().Windows(L"TApplication").at(0);
  for (HWND window : {applicationWindow, MainForm()})
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, kReactionTimeout, nullptr);
  for (HWND window : {applicationWindow, MainForm()})
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, kReactionTimeout, nullptr);
  // The application window marks the program terminated; the loop ends at its next turn.
  PostMessageW(MainForm(), WM_NULL, 0, 0);
  EXPECT_EQ(ExitCode(), 0);
  ExpectDefaultsSaved();
}

// A save that fails reports the error and stops the way out: the program goes on, and its
// tray icon, removed before the save, is back.
TEST_F(ShutdownTest, ASaveErrorOnCloseOrExitKeepsTheProgramRunningWithItsIcon) {
  StoreNumber(L"Flies", 2);
  StartWithSwarm(2);
  DenyAccessToSettingsKey();

  for (const bool byExit : {false, true}) {
    SCOPED_TRACE(byExit ? "Exit" : "WM_CLOSEAPP");
    if (byExit)
      ChooseFromTrayMenu(TMenuChoice::Exit);
    else
      PostMessageW(MainForm(), kCloseAppMessage, 0, 0);
    const std::optional<TMessageBox> box = Program().WaitForMessageBox(kReactionTimeout);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->Caption, L"Buzzwhirl");
    EXPECT_EQ(box->Text, L"Failed to set data for 'OnTop'.");
    EXPECT_TRUE(box->HasIcon);
    EXPECT_TRUE(TrayIconPresent(MainForm()));
    PressOk(*box);
    EXPECT_TRUE(WaitUntil([&] { return Program().Windows(L"#32770").empty(); }, kReactionTimeout));
    EXPECT_TRUE(Program().Running());
    EXPECT_EQ(Program().FlyWindows().size(), 2u);
  }

  ClearStoredSettings();
  EXPECT_EQ(CloseApp(), 0);
  ExpectDefaultsSaved();
}

TEST_F(ShutdownTest, TheIconComesBackWhenTheShellMakesTheNotificationAreaAfresh) {
  StoreNumber(L"Flies", 1);
  StartWithSwarm(1);
  ASSERT_TRUE(TrayIconPresent(MainForm()));
  RemoveTrayIcon(MainForm());  // as a restarting shell loses it
  ASSERT_FALSE(TrayIconPresent(MainForm()));
  PostMessageW(MainForm(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return TrayIconPresent(MainForm()); }, kReactionTimeout));
  EXPECT_EQ(CloseApp(), 0);
}

}  // namespace
}  // namespace e2e
