// Start-up on each stored state, and what the save at the end writes back.
#include <string>
#include <vector>

#include "tests/windows/e2e/foreign_windows.h"
#include "tests/windows/e2e/skitterling_test.h"

namespace e2e {
namespace {

constexpr wchar_t kOnTopCaption[] = L"总在最前面";
constexpr wchar_t kStartupCaption[] = L"系统启动时加载";

using StartupTest = SkitterlingTest;

bool AllTopmost(const std::vector<HWND>& windows) {
  for (HWND window : windows)
    if (!IsTopmost(window)) return false;
  return true;
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

TEST_F(StartupTest, WithoutStoredSettingsFiveTopmostCockroachesStartAndTheDefaultsAreSaved) {
  StartWithSwarm(5);
  EXPECT_TRUE(WaitUntil([&] { return AllTopmost(Program().FlyWindows()); }, kReactionTimeout));
  EXPECT_TRUE(TrayIconPresent(MainForm()));
  EXPECT_TRUE(IsChecked(FindChild(MainForm(), L"Button", kOnTopCaption)));
  EXPECT_TRUE(IsChecked(FindChild(MainForm(), L"Button", kStartupCaption)));
  EXPECT_EQ(WindowText(FindChild(MainForm(), L"Edit", L"5")), L"5");
  // The first start only creates the key; the values come with the save.
  EXPECT_TRUE(SettingsKeyExists());
  EXPECT_TRUE(StoredSettings().empty());
  const std::wstring programPath = Program().ImagePath();

  EXPECT_EQ(CloseApp(), 0);

  const std::vector<TStoredValue> stored = StoredSettings();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].Name, L"Flies");
  EXPECT_EQ(stored[0].Number(), 5);
  EXPECT_EQ(stored[1].Name, L"OnTop");
  EXPECT_EQ(stored[1].Number(), 1);
  EXPECT_EQ(stored[2].Name, L"Startup");  // written under this spelling
  EXPECT_EQ(stored[2].Number(), 1);
  const std::optional<TStoredValue> run = StoredValue(kRunKey, kRunValue);
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->Type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(run->Text(), Quoted(programPath));
}

struct CountCase {
  int32_t stored;
  size_t started;
};

class StoredCountTest : public SkitterlingTest, public testing::WithParamInterface<CountCase> {};

// A stored count is clamped into 1..99 when loaded; that many start, and the clamped count is
// what the next save writes.
TEST_P(StoredCountTest, StartsTheClampedCountAndSavesIt) {
  StoreNumber(L"Flies", GetParam().stored);
  StartWithSwarm(GetParam().started);
  Sleep(kSettleTime);
  EXPECT_EQ(Program().FlyWindows().size(), GetParam().started);
  EXPECT_EQ(WindowText(FindChild(MainForm(), L"Edit", std::to_wstring(GetParam().started))),
            std::to_wstring(GetParam().started));
  EXPECT_EQ(CloseApp(), 0);
  EXPECT_EQ(StoredNumber(L"Flies"), static_cast<int32_t>(GetParam().started));
}

INSTANTIATE_TEST_SUITE_P(Counts, StoredCountTest,
                         testing::Values(CountCase{0, 1}, CountCase{-3, 1}, CountCase{12, 12}));

// 150 loads as 99: exactly 99 cockroaches start, no more come, and the save writes 99.
TEST_F(StartupTest, ACountAbove99StartsExactly99AndSaves99) {
  StoreNumber(L"Flies", 150);
  StartWithSwarm(99);
  EXPECT_FALSE(WaitUntil([&] { return Program().FlyWindows().size() > 99; }, kSettleTime))
      << Program().FlyWindows().size();
  EXPECT_NE(FindChild(MainForm(), L"Edit", L"99"), nullptr);
  EXPECT_EQ(CloseApp(), 0);
  EXPECT_EQ(StoredNumber(L"Flies"), 99);
}

// A close request that comes while the start-up swarm is being made is handled between two
// cockroaches: the settings are saved at once, yet the swarm is made to the end, and only then
// does the program end, with exit code 0. The probe inside the program counts every cockroach
// window made, also those that come and go between two looks from outside.
TEST_F(StartupTest, ACloseRequestDuringTheStartupSwarmEndsTheProgramOnlyOnceAll99AreMade) {
  StoreNumber(L"Flies", 150);
  StartProbed();
  ASSERT_TRUE(WaitUntil([&] { return Probe().FliesCreated() >= 5; }, kSwarmTimeout));
  PostMessageW(MainForm(), kCloseAppMessage, 0, 0);
  ASSERT_TRUE(WaitUntil([] { return StoredNumber(L"Flies") == 99; }, kReactionTimeout)) << "the close was not handled";
  EXPECT_LT(Probe().FliesCreated(), 99) << "the close was handled only after the swarm";
  EXPECT_EQ(ExitCode(kSwarmTimeout), 0);
  EXPECT_EQ(Probe().FliesCreated(), 99);
}

TEST_F(StartupTest, OnTopOffStartsCockroachesBelowWhileOneAddedFromTheMenuIsOnTop) {
  StoreNumber(L"OnTop", 0);
  StoreNumber(L"Flies", 3);
  StartWithSwarm(3);
  const std::vector<HWND> startup = Program().FlyWindows();
  EXPECT_FALSE(IsChecked(FindChild(MainForm(), L"Button", kOnTopCaption)));

  ChooseFromTrayMenu(TMenuChoice::Add);
  ASSERT_TRUE(Program().WaitForFlyCount(4, kReactionTimeout));
  for (HWND fly : Program().FlyWindows()) {
    const bool isNew = std::find(startup.begin(), startup.end(), fly) == startup.end();
    if (isNew) {
      EXPECT_TRUE(WaitUntil([&] { return IsTopmost(fly); }, kReactionTimeout)) << "the added cockroach";
    } else {
      EXPECT_FALSE(IsTopmost(fly)) << "a start-up cockroach";
    }
  }
  EXPECT_EQ(CloseApp(), 0);
  EXPECT_EQ(StoredNumber(L"OnTop"), 0);
}

TEST_F(StartupTest, AnyNonZeroOnTopCountsAsCheckedAndIsWrittenBackAsOne) {
  StoreNumber(L"OnTop", 7);
  StoreNumber(L"Flies", 2);
  StartWithSwarm(2);
  EXPECT_TRUE(WaitUntil([&] { return AllTopmost(Program().FlyWindows()); }, kReactionTimeout));
  EXPECT_EQ(CloseApp(), 0);
  EXPECT_EQ(StoredNumber(L"OnTop"), 1);
}

TEST_F(StartupTest, StartupReadUnderItsOtherSpellingAndUncheckedRemovesTheRunEntry) {
  StoreNumber(L"Startup", 0);
  StoreNumber(L"Flies", 1);
  StoreText(kRunKey, kRunValue, L"\"C:\\old place\\Skitterling.exe\"");
  StartWithSwarm(1);
  EXPECT_FALSE(IsChecked(FindChild(MainForm(), L"Button", kStartupCaption)));
  EXPECT_EQ(CloseApp(), 0);
  EXPECT_FALSE(StoredValue(kRunKey, kRunValue).has_value());
  EXPECT_EQ(StoredNumber(L"Startup"), 0);
}

// Read at the start and never written: the save leaves it as the user set it.
TEST_F(StartupTest, AllMonitorsIsReadAndStaysAsTheUserSetIt) {
  StoreNumber(L"AllMonitors", 1);
  StoreNumber(L"Flies", 1);
  StartWithSwarm(1);
  EXPECT_EQ(CloseApp(), 0);
  EXPECT_EQ(StoredNumber(L"AllMonitors"), 1);
  EXPECT_EQ(StoredSettings().size(), 4u);
}

struct UnreadableCase {
  const wchar_t* name;
  const wchar_t* text;
  const wchar_t* message;
  // Whether "Flies" reads well, for a value read after it.
  bool fliesReadable = false;
};

class UnreadableSettingTest : public SkitterlingTest, public testing::WithParamInterface<UnreadableCase> {};

// A value that is not a 4-byte number stops the start-up before the tray icon and the swarm:
// the last-resort report, then exit code 1, and the value stays as it was.
TEST_P(UnreadableSettingTest, StopsStartupWithTheApplicationErrorAndExitCodeOne) {
  // "Flies" is read after "StartUp" and "OnTop": a bad value of it is reported only when they
  // read well. "AllMonitors" comes after it.
  if (GetParam().fliesReadable) {
    StoreNumber(L"Flies", 5);
  } else {
    StoreText(kSettingsKey, L"Flies", L"5");
  }
  StoreText(kSettingsKey, GetParam().name, GetParam().text);
  Start();

  const std::optional<TMessageBox> box = Program().WaitForMessageBox(kStartTimeout);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->Caption, L"Application Error");
  const std::wstring firstLine = L"Exception ERegistryException in module Skitterling.exe at ";
  EXPECT_EQ(box->Text.substr(0, firstLine.size()), firstLine) << box->Text;
  const size_t lineBreak = box->Text.find(L'\n');
  ASSERT_NE(lineBreak, std::wstring::npos) << box->Text;
  EXPECT_EQ(box->Text.substr(lineBreak + 1), GetParam().message);
  EXPECT_TRUE(box->HasIcon);
  EXPECT_FALSE(TrayIconPresent(MainForm()));
  EXPECT_TRUE(Program().FlyWindows().empty());

  PressOk(*box);
  EXPECT_EQ(ExitCode(), 1);
  const std::optional<TStoredValue> value = StoredValue(kSettingsKey, GetParam().name);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->Text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, UnreadableSettingTest,
    testing::Values(UnreadableCase{L"Flies", L"5", L"Invalid data type for 'Flies'"},
                    UnreadableCase{L"Flies", L"12345", L"Failed to get data for 'Flies'"},
                    // Read first, so it is the one reported.
                    UnreadableCase{L"Startup", L"on", L"Invalid data type for 'StartUp'"},
                    UnreadableCase{L"OnTop", L"true", L"Failed to get data for 'OnTop'"},
                    UnreadableCase{L"AllMonitors", L"1", L"Invalid data type for 'AllMonitors'", true}));

enum class TStartupErrorClose { CloseApp, Close, SessionEnd };

class CloseDuringStartupErrorTest : public SkitterlingTest, public testing::WithParamInterface<TStartupErrorClose> {};

// A close request, the uninstaller's WM_CLOSEAPP or a session end handled inside the start-up
// error's message loop closes a main form whose settings were never loaded: nothing is saved
// over the stored values and no start-up entry is made.
TEST_P(CloseDuringStartupErrorTest, SavesNothingOverTheStoredSettings) {
  StoreNumber(L"Flies", 42);
  StoreText(kSettingsKey, L"OnTop", L"yes");
  Start();
  const std::optional<TMessageBox> box = Program().WaitForMessageBox(kStartTimeout);
  ASSERT_TRUE(box.has_value());
  switch (GetParam()) {
    case TStartupErrorClose::CloseApp:
      PostMessageW(MainForm(), kCloseAppMessage, 0, 0);
      break;
    case TStartupErrorClose::Close:
      PostMessageW(MainForm(), WM_CLOSE, 0, 0);
      break;
    case TStartupErrorClose::SessionEnd:
      SendMessageTimeoutW(MainForm(), WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, kReactionTimeout, nullptr);
      break;
  }
  Sleep(kSettleTime);
  PressOk(*box);
  EXPECT_EQ(ExitCode(), 1);
  const std::optional<TStoredValue> flies = StoredValue(kSettingsKey, L"Flies");
  ASSERT_TRUE(flies.has_value());
  EXPECT_EQ(flies->Number(), 42);
  const std::optional<TStoredValue> onTop = StoredValue(kSettingsKey, L"OnTop");
  ASSERT_TRUE(onTop.has_value());
  EXPECT_EQ(onTop->Text(), L"yes");
  EXPECT_FALSE(StoredValue(kSettingsKey, L"Startup").has_value());
  EXPECT_FALSE(StoredValue(kRunKey, kRunValue).has_value());
}

INSTANTIATE_TEST_SUITE_P(Requests, CloseDuringStartupErrorTest,
                         testing::Values(TStartupErrorClose::CloseApp, TStartupErrorClose::Close,
                                         TStartupErrorClose::SessionEnd));

// The start-up entry names the program exactly from a directory whose name lies outside any
// ANSI code page (Chinese and Thai together) and is long: close to MAX_PATH in characters, and
// well beyond 261 bytes in a double-byte code page such as Chinese.
TEST_F(StartupTest, TheRunEntryNamesAProgramPathOfAnyCharactersAndLength) {
  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  // Directories of at most 60 characters each, as the file system under Wine counts a name's
  // UTF-8 bytes (three per Chinese character) against a limit of 255.
  std::vector<std::wstring> directories{std::wstring(temporary) + L"skitterling-แมลงสาบ"};
  while (directories.back().size() < MAX_PATH - 80) directories.push_back(directories.back() + L"\\" + std::wstring(30, L'蟑'));
  const std::wstring program = directories.back() + L"\\Skitterling.exe";
  ASSERT_LT(program.size(), static_cast<size_t>(MAX_PATH));
  for (const std::wstring& directory : directories)
    ASSERT_TRUE(CreateDirectoryW(directory.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), program.c_str(), FALSE));
  StoreNumber(L"Flies", 1);

  Start(program);
  ASSERT_TRUE(Program().WaitForFlyCount(1, kSwarmTimeout));
  EXPECT_EQ(CloseApp(), 0);
  const std::optional<TStoredValue> run = StoredValue(kRunKey, kRunValue);
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->Text(), Quoted(program));

  DeleteFileW(program.c_str());
  for (auto directory = directories.rbegin(); directory != directories.rend(); ++directory)
    RemoveDirectoryW(directory->c_str());
}

}  // namespace
}  // namespace e2e
