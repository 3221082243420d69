// The main form built in this process: the like button's bob, the popup menu as shown, and
// which menu a right click opens.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/description/main_form_scale.h"
#include "app/main_form.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "platform/win32/native_window.h"
#include "platform/win32/spin_edit_native.h"
#include "tests/windows/app/app_test_support.h"

namespace {

// The message by which the shell reports the mouse on the tray icon.
constexpr UINT kTrayIconMessage = WM_USER + 1;

using app_test::PumpFor;
using app_test::PumpUntil;
using app_test::ReadMenuOpenedBy;
using app_test::TMenuLine;

class MainFormTest : public app_test::ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    FForm = new TfrmMain(Application);
    Application->SetMainForm(FForm);
  }

  // The tops that bLike takes, each change once, until there are `count` of them or
  // `milliseconds` have passed.
  std::vector<int> LikeTops(size_t count, uint32_t milliseconds) {
    std::vector<int> tops{FForm->bLike->Top()};
    PumpUntil(
        [&] {
          if (FForm->bLike->Top() != tops.back()) tops.push_back(FForm->bLike->Top());
          return tops.size() >= count;
        },
        milliseconds);
    return tops;
  }

  TfrmMain* FForm = nullptr;
};

// While shown, the button moves up one pixel and back, one move per tick; hidden, it stands
// still, and shown again it goes on from where it stopped. Only the order of the tops is
// checked, over however many ticks a busy machine delivers. On a screen of higher resolution
// the top and the move grow as the places do (MulDiv): 84 and 82 at 144 DPI.
TEST_F(MainFormTest, TheLikeButtonBobsWhileTheWindowIsShownAndStandsStillWhileHidden) {
  const int pixelsPerInch = FForm->CurrentPPI();
  const int down = main_form::ScaleToPixelsPerInch(56, pixelsPerInch);
  const int up = down - main_form::ScaleToPixelsPerInch(1, pixelsPerInch);
  EXPECT_EQ(FForm->bLike->Top(), down);
  EXPECT_EQ(FForm->bLike->Tag(), 1);
  FForm->Show();
  EXPECT_EQ(LikeTops(4, 10000), (std::vector<int>{down, up, down, up}));
  FForm->Hide();
  EXPECT_EQ(LikeTops(2, 1200), (std::vector<int>{up})) << "moved while hidden";
  EXPECT_EQ(FForm->bLike->Tag(), -1);
  FForm->Show();
  EXPECT_EQ(LikeTops(3, 10000), (std::vector<int>{up, down, up}));
}

TEST_F(MainFormTest, TheMenuShowsItsVisibleItemsWithSettingsAsTheDefault) {
  const std::vector<TMenuLine> lines = ReadMenuOpenedBy([&] { FForm->PopupMenu->Popup(100, 100, FForm->Handle()); });
  // The visible items of the top level as the description gives them: eight lines, Settings
  // first and the default.
  const main_form::TMainFormDescription description =
      main_form::ReadMainFormDescription(LoadRawResource(main_form::kDescriptionResource));
  std::vector<std::pair<std::wstring, bool>> expected;
  for (const main_form::TMenuItemDescription& item : description.MenuItems)
    if (item.Visible && item.Parent.empty()) expected.push_back({item.Caption == L"-" ? L"" : item.Caption, item.Default});
  ASSERT_EQ(expected.size(), 8u);
  EXPECT_EQ(expected[0], std::make_pair(FForm->Settings1->Caption(), true));
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t at = 0; at < lines.size(); ++at) {
    EXPECT_EQ(lines[at].Caption, expected[at].first) << at;
    EXPECT_EQ(lines[at].Separator, expected[at].first.empty()) << at;
    EXPECT_EQ(lines[at].Default, expected[at].second) << at;
    EXPECT_FALSE(lines[at].Submenu) << at;  // the download submenu is never shown
  }
  // The hidden items are there all the same.
  for (TMenuItem* hidden : {FForm->pmiDownload, FForm->N1, FForm->pmiOnTop, FForm->pmiStartUp}) {
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->Visible());
  }
}

// Posts the keys that choose the fifth command of the open menu (About) once it is open.
void CALLBACK ChooseFifthCommand(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND menu = FindWindowW(L"#32768", nullptr);
  if (menu == nullptr || !IsWindowVisible(menu)) return;
  KillTimer(nullptr, timer);
  for (int step = 0; step < 5; ++step) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
}

// The empty message that lets the next right click open the menu at once is posted as soon as
// the menu has closed, so a command that fails (a save on Exit) cannot skip it.
TEST_F(MainFormTest, TheTrayMenuPostsItsEmptyMessageBeforeTheChosenCommandRuns) {
  bool commandRan = false;
  bool emptyMessageWaiting = false;
  FForm->pmiAbout->OnClick = [&](TObject*) {
    commandRan = true;
    MSG message;
    emptyMessageWaiting = PeekMessageW(&message, WindowHandle(FForm->Handle()), WM_NULL, WM_NULL, PM_NOREMOVE) != FALSE;
  };
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, ChooseFifthCommand);
  SendMessageW(WindowHandle(FForm->Handle()), kTrayIconMessage, 1, WM_RBUTTONUP);
  KillTimer(nullptr, timer);
  ASSERT_TRUE(commandRan) << "About was not chosen";
  EXPECT_TRUE(emptyMessageWaiting);
}

// A right click anywhere in the window opens the tray menu, except on the count field, text
// or arrows, which shows the field's own edit menu.
TEST_F(MainFormTest, ARightClickOpensTheTrayMenuExceptOnTheCountField) {
  FForm->Show();
  const struct {
    const char* where;
    HWND window;
    bool trayMenu;
  } places[] = {
      {"the window", WindowHandle(FForm->Handle()), true},
      {"a check box", FForm->chbOnTop->Native().Handle, true},
      {"the count field", FForm->sedFly->Native().Handle, false},
      {"its arrows", TSpinEditNative::Of(*FForm->sedFly).ArrowsHandle(), false},
  };
  for (const auto& place : places) {
    const std::vector<TMenuLine> lines =
        ReadMenuOpenedBy([&] { SendMessageW(place.window, WM_RBUTTONUP, 0, MAKELPARAM(3, 3)); });
    ASSERT_FALSE(lines.empty()) << place.where;
    EXPECT_EQ(lines.front().Caption == FForm->Settings1->Caption(), place.trayMenu) << place.where;
  }
}

}  // namespace
