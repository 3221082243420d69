// The settings window: its place, size, texts and tab order, the keyboard, and what its
// controls change.
#include <string>
#include <vector>

#include "skit_version.h"
#include "tests/windows/e2e/foreign_windows.h"
#include "tests/windows/e2e/skitterling_test.h"

namespace e2e {
namespace {

constexpr wchar_t kOnTopCaption[] = L"总在最前面";
constexpr wchar_t kStartupCaption[] = L"系统启动时加载";
constexpr wchar_t kOkCaption[] = L"确定";

class SettingsWindowTest : public SkitterlingTest {
 protected:
  // Starts with `flies` cockroaches and shows the settings window by a double click on the
  // tray icon.
  void StartAndShowSettings(int flies) {
    StoreNumber(L"Flies", flies);
    StartWithSwarm(static_cast<size_t>(flies));
    TrayNotify(WM_LBUTTONDBLCLK);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(MainForm()) != FALSE; }, kReactionTimeout));
  }
  HWND Control(const wchar_t* className, const std::wstring& text) const {
    return FindChild(MainForm(), className, text);
  }
  HWND CountField() const {
    for (HWND child : ChildWindows(MainForm()))
      if (ClassName(child) == L"Edit") return child;
    return nullptr;
  }
  // Presses `key` in `control`, as the keyboard does while that control has the focus.
  void Press(HWND control, WPARAM key) {
    PostMessageW(control, WM_KEYDOWN, key, 0);
    PostMessageW(control, WM_KEYUP, key, 0xC0000000);
  }
  // Presses Tab in `from`, which has the focus, and waits until the focus is on `to`.
  bool TabFrom(HWND from, HWND to) {
    Press(from, VK_TAB);
    return WaitUntil([&] { return FocusedWindow(MainForm()) == to; }, kReactionTimeout);
  }
  // Types `text` into `field` and waits until the field shows `shown`.
  bool Type(HWND field, const std::wstring& text, const std::wstring& shown) {
    for (wchar_t character : text) PostMessageW(field, WM_CHAR, character, 0);
    return WaitUntil([&] { return WindowText(field) == shown; }, kReactionTimeout);
  }
  bool Shows(HWND field, const std::wstring& text) {
    return WaitUntil([&] { return WindowText(field) == text; }, kReactionTimeout);
  }
};

struct PlaceCase {
  const wchar_t* className;
  const wchar_t* text;  // null: the count field
  RECT bounds;          // within the client area
};

TEST_F(SettingsWindowTest, ShowsAtItsDesignedPlaceWithItsControlsAndChineseTexts) {
  StartAndShowSettings(1);
  const RECT window = BoundsIn(MainForm(), nullptr);
  EXPECT_EQ(window.left, 547);
  EXPECT_EQ(window.top, 399);
  RECT client{};
  GetClientRect(MainForm(), &client);
  EXPECT_EQ(Width(client), 428);
  EXPECT_EQ(Height(client), 178);
  EXPECT_EQ(WindowText(MainForm()), L"Skitterling " SKIT_VERSION_SHORT);  // "Skitterling 1.2" for 1.2.0
  const LONG style = GetWindowLongW(MainForm(), GWL_STYLE);
  EXPECT_EQ(style & WS_SYSMENU, 0) << "no title-bar buttons";
  EXPECT_EQ(style & WS_THICKFRAME, 0) << "not resizable";
  EXPECT_EQ(GetWindow(MainForm(), GW_OWNER), Program().Windows(L"TApplication").at(0));

  const PlaceCase places[] = {
      {L"Button", L"Button1", {0, 264, 41, 25}},
      {L"Button", L" 设置 ", {152, 12, 265, 125}},
      {L"Button", kOnTopCaption, {168, 44, 97, 17}},
      {L"Button", kStartupCaption, {168, 68, 105, 17}},
      {L"Static", L"启动时的蟑螂数量", {168, 100, 96, 13}},
      {L"Button", kOkCaption, {342, 144, 75, 25}},
  };
  for (const PlaceCase& place : places) {
    SCOPED_TRACE(testing::Message() << "control " << std::wstring(place.text).size() << " " << place.bounds.left);
    const HWND control = Control(place.className, place.text);
    ASSERT_NE(control, nullptr);
    const RECT bounds = BoundsIn(control, MainForm());
    EXPECT_EQ(bounds.left, place.bounds.left);
    EXPECT_EQ(bounds.top, place.bounds.top);
    EXPECT_EQ(Width(bounds), place.bounds.right);
    EXPECT_EQ(Height(bounds), place.bounds.bottom);
  }
  // The count field and its arrows together: 49 x 22 at 336, 92.
  const HWND field = CountField();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(WindowText(field), L"1");
  const RECT fieldBounds = BoundsIn(field, MainForm());
  const RECT arrowBounds = BoundsIn(GetWindow(field, GW_HWNDNEXT), MainForm());
  EXPECT_EQ(ClassName(GetWindow(field, GW_HWNDNEXT)), L"msctls_updown32");
  EXPECT_EQ(fieldBounds.left, 336);
  EXPECT_EQ(fieldBounds.top, 92);
  EXPECT_EQ(arrowBounds.right - fieldBounds.left, 49);
  EXPECT_EQ(Height(fieldBounds), 22);
  EXPECT_EQ(CloseApp(), 0);
}

TEST_F(SettingsWindowTest, TabGoesFromTheHiddenButton1ThroughTheSettingsToOkAndRoundAgain) {
  StartAndShowSettings(1);
  const std::vector<HWND> sequence = {Control(L"Button", L"Button1"), Control(L"Button", kOnTopCaption),
                                      Control(L"Button", kStartupCaption), CountField(),
                                      Control(L"Button", kOkCaption), Control(L"Button", L"Button1")};
  ASSERT_TRUE(WaitUntil([&] { return FocusedWindow(MainForm()) == sequence[0]; }, kReactionTimeout))
      << "the first tab stop gets the focus when the window turns active";
  for (size_t step = 1; step < sequence.size(); ++step)
    ASSERT_TRUE(TabFrom(sequence[step - 1], sequence[step])) << "tab " << step;
  EXPECT_EQ(CloseApp(), 0);
}

// Every show, the first and each later one, puts the focus on the hidden Button1, where Enter
// adds a cockroach; from any other control but a push button Enter presses OK.
TEST_F(SettingsWindowTest, EachShowFocusesButton1WhereEnterAddsACockroachWhileElsewhereEnterPressesOk) {
  StartAndShowSettings(1);
  const HWND button1 = Control(L"Button", L"Button1");
  const HWND onTopBox = Control(L"Button", kOnTopCaption);
  ASSERT_TRUE(WaitUntil([&] { return FocusedWindow(MainForm()) == button1; }, kReactionTimeout)) << "first show";
  ASSERT_TRUE(TabFrom(button1, onTopBox));
  Press(onTopBox, VK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(MainForm()); }, kReactionTimeout)) << "OK not pressed";

  // Shown again after the focus was on the check box: back on Button1.
  TrayNotify(WM_LBUTTONDBLCLK);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(MainForm()) != FALSE; }, kReactionTimeout));
  ASSERT_TRUE(WaitUntil([&] { return FocusedWindow(MainForm()) == button1; }, kReactionTimeout)) << "re-show";
  Press(button1, VK_RETURN);
  EXPECT_TRUE(Program().WaitForFlyCount(2, kReactionTimeout)) << "Enter on Button1 after a re-show";
  EXPECT_TRUE(IsWindowVisible(MainForm())) << "OK pressed";
  EXPECT_EQ(CloseApp(), 0);
}

TEST_F(SettingsWindowTest, OkWithOnTopClearedReleasesEveryCockroachAndSavesNothing) {
  StartAndShowSettings(3);
  PostMessageW(Control(L"Button", kOnTopCaption), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsChecked(Control(L"Button", kOnTopCaption)); }, kReactionTimeout));
  PostMessageW(Control(L"Button", kOkCaption), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(MainForm()); }, kReactionTimeout));
  EXPECT_TRUE(WaitUntil(
      [&] {
        for (HWND fly : Program().FlyWindows())
          if (IsTopmost(fly)) return false;
        return true;
      },
      kReactionTimeout));
  EXPECT_FALSE(StoredValue(kSettingsKey, L"OnTop").has_value()) << "OK saves nothing";
  EXPECT_EQ(CloseApp(), 0);
  EXPECT_EQ(StoredNumber(L"OnTop"), 0);
}

// Changes never confirmed with OK are saved at the end; a count typed beyond 99 is saved as
// typed while the field keeps the focus, and comes back as 99.
TEST_F(SettingsWindowTest, UnconfirmedChangesAndATypedCountAreSavedAsTheyStand) {
  StartAndShowSettings(1);
  const HWND startupBox = Control(L"Button", kStartupCaption);
  PostMessageW(startupBox, BM_CLICK, 0, 0);  // a click, which also gives it the focus
  ASSERT_TRUE(WaitUntil([&] { return FocusedWindow(MainForm()) == startupBox; }, kReactionTimeout));
  ASSERT_TRUE(TabFrom(startupBox, CountField()));
  // Letters are refused; the field's text was selected and is replaced.
  EXPECT_TRUE(Type(CountField(), L"1x5a0", L"150")) << "the field shows " << WindowText(CountField()).size();
  EXPECT_EQ(CloseApp(), 0);
  EXPECT_EQ(StoredNumber(L"Flies"), 150);
  EXPECT_EQ(StoredNumber(L"Startup"), 0);
  EXPECT_FALSE(StoredValue(kRunKey, kRunValue).has_value());

  Start();
  EXPECT_TRUE(WaitUntil([&] { return FindChild(MainForm(), L"Edit", L"99") != nullptr; }, kReactionTimeout));
  PostMessageW(MainForm(), kCloseAppMessage, 0, 0);
  EXPECT_TRUE(WaitUntil([] { return StoredNumber(L"Flies") == 99; }, kSwarmTimeout));
}

// The field clamps a typed count when the focus moves to another control; Up and Down step
// through the same clamp.
TEST_F(SettingsWindowTest, ATypedCountIsClampedWhenTheFocusMovesOnAndTheArrowKeysStepWithinTheBounds) {
  StartAndShowSettings(1);
  const HWND field = CountField();
  // The tab stops from Button1 round to the count field, then to OK and round again.
  const std::vector<HWND> toField = {Control(L"Button", L"Button1"), Control(L"Button", kOnTopCaption),
                                     Control(L"Button", kStartupCaption), field};
  const HWND okButton = Control(L"Button", kOkCaption);
  ASSERT_TRUE(WaitUntil([&] { return FocusedWindow(MainForm()) == toField[0]; }, kReactionTimeout));
  for (size_t step = 1; step < toField.size(); ++step) ASSERT_TRUE(TabFrom(toField[step - 1], toField[step]));
  ASSERT_TRUE(Type(field, L"150", L"150"));
  ASSERT_TRUE(TabFrom(field, okButton));
  EXPECT_TRUE(Shows(field, L"99")) << "not clamped when the focus left";

  ASSERT_TRUE(TabFrom(okButton, toField[0]));
  for (size_t step = 1; step < toField.size(); ++step) ASSERT_TRUE(TabFrom(toField[step - 1], toField[step]));
  ASSERT_TRUE(Type(field, L"150", L"150"));
  Press(field, VK_UP);
  EXPECT_TRUE(Shows(field, L"99"));
  Press(field, VK_DOWN);
  EXPECT_TRUE(Shows(field, L"98"));
  EXPECT_EQ(CloseApp(), 0);
}

TEST_F(SettingsWindowTest, ARightClickInTheWindowOpensTheTrayMenu) {
  StartAndShowSettings(1);
  PostMessageW(MainForm(), WM_RBUTTONUP, 0, MAKELPARAM(300, 160));
  const HWND menu = Program().WaitForMenu(kReactionTimeout);
  ASSERT_NE(menu, nullptr);
  // Its fourth item closes all cockroaches.
  for (int step = 0; step < 4; ++step) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(Program().WaitForFlyCount(0, kReactionTimeout));
  EXPECT_EQ(CloseApp(), 0);
}

// Started maximised, the program shows nothing; the settings window then opens maximised.
TEST_F(SettingsWindowTest, TheStartShowCommandSetsOnlyTheStateTheWindowLaterOpensIn) {
  StoreNumber(L"Flies", 1);
  Start(ProgramPath(), SW_SHOWMAXIMIZED);
  ASSERT_TRUE(Program().WaitForFlyCount(1, kSwarmTimeout));
  Sleep(kSettleTime);
  EXPECT_FALSE(IsWindowVisible(MainForm()));
  TrayNotify(WM_LBUTTONDBLCLK);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(MainForm()) != FALSE; }, kReactionTimeout));
  EXPECT_TRUE(IsZoomed(MainForm()));
  EXPECT_EQ(CloseApp(), 0);
}

struct ShowCommandCase {
  int showCommand;
  const char* state;
  BOOL (*inState)(HWND);
};

class ShowCommandDuringSwarmTest : public SettingsWindowTest, public testing::WithParamInterface<ShowCommandCase> {};

// The settings window opened from the tray while the start-up swarm is still being made is
// visible when the start show command is applied: it takes that state on the screen.
TEST_P(ShowCommandDuringSwarmTest, ASettingsWindowOpenedDuringTheSwarmTakesTheStartState) {
  constexpr size_t kFlies = 20;
  StoreNumber(L"Flies", kFlies);
  Start(ProgramPath(), GetParam().showCommand);
  TrayNotify(WM_LBUTTONDBLCLK);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(MainForm()) != FALSE; }, kSwarmTimeout));
  ASSERT_LT(Program().FlyWindows().size(), kFlies) << "the window opened only after the swarm";
  ASSERT_TRUE(Program().WaitForFlyCount(kFlies, kSwarmTimeout));
  EXPECT_TRUE(WaitUntil([&] { return GetParam().inState(MainForm()) != FALSE; }, kReactionTimeout))
      << "not " << GetParam().state;
  EXPECT_EQ(CloseApp(), 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, ShowCommandDuringSwarmTest,
                         testing::Values(ShowCommandCase{SW_SHOWMAXIMIZED, "maximised", IsZoomed},
                                         ShowCommandCase{SW_SHOWMINNOACTIVE, "minimised", IsIconic}));

// The only taskbar button is the application window's: shown with the settings window, kept
// when it is hidden, and hidden again by the next cockroach shown.
TEST_F(SettingsWindowTest, TheTaskbarButtonFollowsTheSettingsWindowAndTheNextCockroach) {
  StoreNumber(L"Flies", 1);
  StartWithSwarm(1);
  const HWND applicationWindow = Program().Windows(L"TApplication").at(0);
  // Shown with each form, and hidden again by the cockroach's first show.
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(applicationWindow); }, kReactionTimeout));
  TrayNotify(WM_LBUTTONDBLCLK);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(MainForm()) != FALSE; }, kReactionTimeout));
  EXPECT_TRUE(IsWindowVisible(applicationWindow));
  PostMessageW(Control(L"Button", kOkCaption), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(MainForm()); }, kReactionTimeout));
  EXPECT_TRUE(IsWindowVisible(applicationWindow));
  ChooseFromTrayMenu(TMenuChoice::Add);
  ASSERT_TRUE(Program().WaitForFlyCount(2, kReactionTimeout));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(applicationWindow); }, kReactionTimeout));
  EXPECT_EQ(CloseApp(), 0);
}

}  // namespace
}  // namespace e2e
