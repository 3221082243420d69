// The tray icon's notifications and the commands of its popup menu.
#include <vector>

#include "tests/windows/e2e/foreign_windows.h"
#include "tests/windows/e2e/skitterling_test.h"

namespace e2e {
namespace {

using TrayMenuTest = SkitterlingTest;

// Two from the stored count and five added make seven. The count is taken again after the settle
// time, so that an eighth arriving late would be noticed.
TEST_F(TrayMenuTest, AddFiveAddsExactlyFiveTopmostCockroaches) {
  StoreNumber(L"Flies", 2);
  StartWithSwarm(2);
  ChooseFromTrayMenu(TMenuChoice::AddFive);
  EXPECT_TRUE(Program().WaitForFlyCount(7, kReactionTimeout));
  Sleep(kSettleTime);
  const std::vector<HWND> flies = Program().FlyWindows();
  EXPECT_EQ(flies.size(), 7u);
  for (HWND fly : flies) EXPECT_TRUE(IsTopmost(fly));
  EXPECT_EQ(CloseApp(), 0);
}

// The second choice meets an empty swarm: the program must keep running and show no message box.
TEST_F(TrayMenuTest, CloseAllDestroysEveryCockroachWindowAndThenDoesNothing) {
  StoreNumber(L"Flies", 3);
  StartWithSwarm(3);
  ChooseFromTrayMenu(TMenuChoice::CloseAll);
  EXPECT_TRUE(Program().WaitForFlyCount(0, kReactionTimeout));
  ChooseFromTrayMenu(TMenuChoice::CloseAll);
  Sleep(kSettleTime);
  EXPECT_TRUE(Program().Running());
  EXPECT_TRUE(Program().Windows(L"#32770").empty());
  // The swarm is gone, the program is not: one added now is the only one.
  ChooseFromTrayMenu(TMenuChoice::Add);
  EXPECT_TRUE(Program().WaitForFlyCount(1, kReactionTimeout));
  EXPECT_EQ(CloseApp(), 0);
}

// Escape closes the menu without a command. Afterwards the swarm, the hidden settings window and
// the stored settings must all be as they were.
TEST_F(TrayMenuTest, AMenuClosedWithoutAChoiceChangesNothing) {
  StoreNumber(L"Flies", 2);
  StartWithSwarm(2);
  TrayNotify(WM_RBUTTONUP);
  const HWND menu = Program().WaitForMenu(kReactionTimeout);
  ASSERT_NE(menu, nullptr);
  PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }, kReactionTimeout));
  Sleep(kSettleTime);
  EXPECT_EQ(Program().FlyWindows().size(), 2u);
  EXPECT_FALSE(IsWindowVisible(MainForm()));
  EXPECT_EQ(StoredSettings().size(), 1u) << "only the count stored before the start";
  EXPECT_EQ(CloseApp(), 0);
}

// One mouse message reported by the tray icon, and which of the two reactions it should bring.
struct NotificationCase {
  UINT mouseMessage;
  bool opensMenu;
  bool showsSettings;
};

class TrayNotificationTest : public SkitterlingTest, public testing::WithParamInterface<NotificationCase> {};

// Only the release of the right button opens the menu and only a double click shows the
// settings window; presses, single clicks and moves do nothing.
TEST_P(TrayNotificationTest, OnlyTheRightReleaseAndTheDoubleClickDoSomething) {
  StoreNumber(L"Flies", 1);
  StartWithSwarm(1);
  TrayNotify(GetParam().mouseMessage);
  // When a menu is expected the wait may be long, as it ends once the menu appears. When none is
  // expected the shorter settle time is the period in which none may show up.
  const HWND menu = Program().WaitForMenu(GetParam().opensMenu ? kReactionTimeout : kSettleTime);
  EXPECT_EQ(menu != nullptr, GetParam().opensMenu);
  // An open menu is closed again before the window is checked and the program is closed.
  if (menu != nullptr) PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  // With no window expected there is no further wait: for messages that open no menu, the wait
  // above has already given the program time to react.
  EXPECT_EQ(WaitUntil([&] { return IsWindowVisible(MainForm()) != FALSE; }, GetParam().showsSettings ? kReactionTimeout : 0),
            GetParam().showsSettings);
  EXPECT_EQ(CloseApp(), 0);
}

INSTANTIATE_TEST_SUITE_P(Notifications, TrayNotificationTest,
                         testing::Values(NotificationCase{WM_MOUSEMOVE, false, false},
                                         NotificationCase{WM_LBUTTONDOWN, false, false},
                                         NotificationCase{WM_LBUTTONUP, false, false},
                                         NotificationCase{WM_RBUTTONDOWN, false, false},
                                         NotificationCase{WM_RBUTTONUP, true, false},
                                         NotificationCase{WM_LBUTTONDBLCLK, false, true}));

// The focus serves as the witness. The first showing puts it on the first tab stop; it is then
// moved by Tab, and if the second choice ran the show handler again it would jump back.
TEST_F(TrayMenuTest, SettingsShowsTheSettingsWindowAndAgainOnlyBringsItToTheFront) {
  StoreNumber(L"Flies", 1);
  StartWithSwarm(1);
  ChooseFromTrayMenu(TMenuChoice::Settings);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(MainForm()) != FALSE; }, kReactionTimeout));
  const HWND focusAfterShow = FocusedWindow(MainForm());
  EXPECT_EQ(WindowText(focusAfterShow), L"Button1");  // the first tab stop
  // Move the focus on; showing again must not run the show handler, which would take it.
  PostMessageW(focusAfterShow, WM_KEYDOWN, VK_TAB, 0);
  // The Tab is only posted, so its effect has to be awaited before the new focus is noted.
  ASSERT_TRUE(WaitUntil([&] { return FocusedWindow(MainForm()) != focusAfterShow; }, kReactionTimeout));
  const HWND focusMoved = FocusedWindow(MainForm());
  ChooseFromTrayMenu(TMenuChoice::Settings);
  // Nothing visible is expected to change, so there is no condition to wait for, only time to let
  // a wrong change happen.
  Sleep(kSettleTime);
  EXPECT_TRUE(IsWindowVisible(MainForm()));
  EXPECT_EQ(FocusedWindow(MainForm()), focusMoved);
  EXPECT_EQ(CloseApp(), 0);
}

}  // namespace
}  // namespace e2e
