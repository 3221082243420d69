// The application window, which carries the program's only taskbar button.
#include <gtest/gtest.h>

#include <set>

#include "platform/application.h"
#include "platform/win32/application_native.h"
#include "tests/windows/app/app_test_support.h"

namespace {

using ApplicationWindowTest = app_test::ApplicationTest;

TEST_F(ApplicationWindowTest, ItsTaskbarButtonHasTheProgramIconAndOnlyRestoreMinimiseAndClose) {
  const HWND window = Application->Native().Handle;
  EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);
  HMENU menu = GetSystemMenu(window, FALSE);
  // The window commands of a system menu (Wine adds an item of its own, About Wine).
  const std::set<UINT> windowCommands{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
  std::set<UINT> commands;
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    const UINT command = GetMenuItemID(menu, position);
    if (windowCommands.count(command) != 0) commands.insert(command);
  }
  EXPECT_EQ(commands, (std::set<UINT>{SC_RESTORE, SC_MINIMIZE, SC_CLOSE}));
}

}  // namespace
