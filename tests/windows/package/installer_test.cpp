// The Windows installer and its uninstaller, run silently in the test prefix: what an
// installation puts in place, and what removing it takes away and keeps, with Skitterling
// running or not.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "skit_version.h"
#include "tests/windows/e2e/foreign_windows.h"
#include "tests/windows/e2e/skitterling_process.h"
#include "tests/windows/e2e/stored_settings.h"
#include "tests/windows/package/installation.h"

namespace package {
namespace {

constexpr uint32_t kStartTimeout = 20000;
constexpr uint32_t kExitTimeout = 20000;

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

class InstallerTest : public testing::Test {
 protected:
  void SetUp() override { RemoveAnyInstallation(); }
  void TearDown() override {
    FProgram.reset();
    RemoveAnyInstallation();
  }

  // Installs silently and stops the test when that failed.
  void Install() {
    const TRun run = InstallSilently();
    ASSERT_TRUE(run.Finished) << "the installer did not end: " << testing::PrintToString(run.LeftRunning);
    ASSERT_EQ(run.ExitCode, 0u);
    ASSERT_TRUE(FileExists(InstalledProgram()));
  }

  std::unique_ptr<e2e::TSkitterlingProcess> FProgram;
};

TEST_F(InstallerTest, SilentInstallPutsTheFilesTheShortcutAndTheAppsAndFeaturesEntryInPlace) {
  Install();
  const std::wstring folder = InstallFolder();

  // The shipped files as they were built, and the uninstaller; nothing else.
  std::vector<std::wstring> expected = kShippedFiles;
  expected.push_back(L"uninstall.exe");
  std::sort(expected.begin(), expected.end(),
            [](const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
  EXPECT_EQ(FilesIn(folder), expected);
  for (const std::wstring& name : kShippedFiles) {
    const auto installed = FileBytes(folder + L"\\" + name);
    const auto shipped = FileBytes(StagePath() + L"\\" + name);
    ASSERT_TRUE(shipped.has_value()) << "no built file " << testing::PrintToString(name);
    EXPECT_TRUE(installed == shipped) << testing::PrintToString(name) << " differs from the built file";
  }

  const std::optional<TShortcut> shortcut = ReadShortcut(ShortcutPath());
  ASSERT_TRUE(shortcut.has_value()) << "no Start-menu shortcut at " << testing::PrintToString(ShortcutPath());
  EXPECT_EQ(shortcut->Target, InstalledProgram());
  EXPECT_EQ(shortcut->WorkingFolder, folder);
  EXPECT_EQ(shortcut->IconFile, InstalledProgram());

  // The entry of Apps & Features.
  struct TextCase {
    const wchar_t* Name;
    std::wstring Expected;
  };
  const std::wstring uninstaller = folder + L"\\uninstall.exe";
  const TextCase texts[] = {
      {L"DisplayName", L"Skitterling (" SKIT_EDITION L")"},
      {L"DisplayVersion", L"" SKIT_VERSION_TEXT},
      {L"Publisher", L"" SKIT_PUBLISHER},
      {L"URLInfoAbout", L"" SKIT_HOMEPAGE},
      {L"DisplayIcon", InstalledProgram() + L",0"},
      {L"UninstallString", Quoted(uninstaller)},
      {L"QuietUninstallString", Quoted(uninstaller) + L" /S"},
      {L"InstallLocation", folder},
  };
  for (const TextCase& text : texts)
    EXPECT_EQ(RegistryText(kUninstallKey, text.Name), text.Expected) << testing::PrintToString(text.Name);
  EXPECT_EQ(RegistryNumber(kUninstallKey, L"NoModify"), 1u);
  EXPECT_EQ(RegistryNumber(kUninstallKey, L"NoRepair"), 1u);
  // In KB: the installed files, rounded up each by at most one KB.
  uint64_t bytes = 0;
  for (const std::wstring& name : FilesIn(folder)) bytes += FileBytes(folder + L"\\" + name)->size();
  const std::optional<DWORD> size = RegistryNumber(kUninstallKey, L"EstimatedSize");
  ASSERT_TRUE(size.has_value());
  EXPECT_GE(*size, bytes / 1024);
  EXPECT_LE(*size, bytes / 1024 + FilesIn(folder).size());

  // The installer leaves the settings and the start-up entry to the program.
  EXPECT_FALSE(e2e::SettingsKeyExists());
  EXPECT_FALSE(e2e::StoredValue(e2e::kRunKey, e2e::kRunValue).has_value());
}

class FolderTest : public InstallerTest, public testing::WithParamInterface<const wchar_t*> {
 protected:
  void TearDown() override {
    if (e2e::KeyExists(kUninstallKey)) UninstallSilently(L"");
    InstallerTest::TearDown();
  }
};

// /D= names the folder, given last, with or without quotes around a path with spaces.
TEST_P(FolderTest, SilentInstallGoesIntoTheFolderGiven) {
  const std::wstring programs = InstallFolder().substr(0, InstallFolder().rfind(L'\\'));
  const std::wstring folder = programs + L"\\Roach Place";
  const std::wstring format = GetParam();
  const std::wstring argument = format.substr(0, format.find(L'%')) + folder + format.substr(format.find(L'%') + 1);
  const TRun run = InstallSilently(argument);
  ASSERT_TRUE(run.Finished);
  ASSERT_EQ(run.ExitCode, 0u);
  EXPECT_TRUE(FileExists(folder + L"\\Skitterling.exe")) << testing::PrintToString(argument);
  EXPECT_FALSE(FolderExists(InstallFolder()));
  EXPECT_EQ(RegistryText(kUninstallKey, L"InstallLocation"), folder);
}

INSTANTIATE_TEST_SUITE_P(Arguments, FolderTest, testing::Values(L"/D=%", L"/D=\"%\""),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                           return info.index == 0 ? "Plain" : "Quoted";
                         });

TEST_F(InstallerTest, TheSetupCarriesTheVersion) {
  DWORD ignored = 0;
  std::vector<BYTE> version(GetFileVersionInfoSizeW(SetupPath().c_str(), &ignored));
  ASSERT_FALSE(version.empty());
  ASSERT_TRUE(GetFileVersionInfoW(SetupPath().c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(SKIT_VERSION_MINOR, SKIT_VERSION_MAJOR));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(0, SKIT_VERSION_PATCH));
  wchar_t* text = nullptr;
  ASSERT_TRUE(VerQueryValueW(version.data(), L"\\StringFileInfo\\000004B0\\ProductVersion",
                             reinterpret_cast<void**>(&text), &length));
  EXPECT_STREQ(text, L"" SKIT_VERSION_TEXT);
}

// Skitterling started from the Start-menu shortcut's target, then removed as Apps & Features
// removes it silently: the program is asked to close (it saves its settings and, with "load at
// start" ticked as by default, writes its start-up entry again), then everything of the
// installation goes, the start-up entry of the removed program with it; the settings stay.
TEST_F(InstallerTest, SilentUninstallWhileSkitterlingRunsEndsItAndRemovesAllButTheSettings) {
  Install();
  e2e::StoreNumber(L"Flies", 1);
  e2e::StoreText(e2e::kRunKey, e2e::kRunValue, Quoted(InstalledProgram()));
  const std::optional<TShortcut> shortcut = ReadShortcut(ShortcutPath());
  ASSERT_TRUE(shortcut.has_value());
  FProgram = std::make_unique<e2e::TSkitterlingProcess>(shortcut->Target);
  ASSERT_NE(FProgram->WaitForMainForm(kStartTimeout), nullptr) << "no window of class TfrmMain";
  ASSERT_EQ(_wcsicmp(FProgram->ImagePath().c_str(), InstalledProgram().c_str()), 0);

  const TRun run = UninstallSilently();
  ASSERT_TRUE(run.Finished) << "the uninstaller did not end";
  EXPECT_EQ(run.ExitCode, 0u);
  EXPECT_EQ(FProgram->WaitForExit(kExitTimeout), std::optional<DWORD>(0)) << "not ended by its close request";

  EXPECT_FALSE(FolderExists(InstallFolder())) << testing::PrintToString(FilesIn(InstallFolder()));
  EXPECT_FALSE(FileExists(ShortcutPath()));
  EXPECT_FALSE(e2e::KeyExists(kUninstallKey));
  EXPECT_FALSE(e2e::StoredValue(e2e::kRunKey, e2e::kRunValue).has_value());
  // What the program saved as it closed.
  const std::optional<e2e::TStoredValue> flies = e2e::StoredValue(e2e::kSettingsKey, L"Flies");
  ASSERT_TRUE(flies.has_value()) << "the settings were removed";
  EXPECT_EQ(flies->Number(), 1);
  EXPECT_EQ(e2e::StoredSettings().size(), 3u);
}

// The uninstaller removes what the installer put there and nothing else: a file of the user's
// in the same folder stays, and so does the folder.
TEST_F(InstallerTest, SilentUninstallLeavesTheUsersOwnFilesInTheFolder) {
  Install();
  const std::wstring notes = InstallFolder() + L"\\notes.txt";
  const HANDLE file = CreateFileW(notes.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);

  const TRun run = UninstallSilently();
  ASSERT_TRUE(run.Finished);
  EXPECT_EQ(FilesIn(InstallFolder()), std::vector<std::wstring>{L"notes.txt"});
  EXPECT_FALSE(e2e::KeyExists(kUninstallKey));
}

// A window of the program's class that ignores the close request, as a hung Skitterling
// would: the uninstaller gives up and removes nothing.
TEST_F(InstallerTest, SilentUninstallStopsAndRemovesNothingWhenSkitterlingDoesNotClose) {
  Install();
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TfrmMain";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  const HWND hung = CreateWindowExW(0, L"TfrmMain", L"Skitterling", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(hung, nullptr);
  // Run in place (_?=), so that its exit code is the removal's.
  const TRun run = RunToTheEnd(Quoted(InstallFolder() + L"\\uninstall.exe") + L" /S _?=" + InstallFolder(), 120000);
  DestroyWindow(hung);
  UnregisterClassW(L"TfrmMain", GetModuleHandleW(nullptr));
  ASSERT_TRUE(run.Finished);
  EXPECT_EQ(run.ExitCode, 2u) << "not stopped";
  for (const std::wstring& name : kShippedFiles)
    EXPECT_TRUE(FileExists(InstallFolder() + L"\\" + name)) << testing::PrintToString(name);
  EXPECT_TRUE(FileExists(ShortcutPath()));
  EXPECT_TRUE(e2e::KeyExists(kUninstallKey));
}

// The start-up entry goes only when it starts the removed program, however it names it.
struct RunEntryCase {
  const char* Name;
  std::wstring (*Value)();
  bool Expandable;  // REG_EXPAND_SZ instead of REG_SZ
  bool Removed;
};

std::wstring ShortPath(const std::wstring& path) {
  wchar_t shortPath[MAX_PATH] = L"";
  const DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
  return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(shortPath);
}

const RunEntryCase kRunEntryCases[] = {
    {"AsTheProgramWritesIt", [] { return Quoted(InstalledProgram()); }, false, true},
    {"InOtherCase", [] { return Quoted(SwapCase(InstalledProgram())); }, false, true},
    {"WithoutQuotes", [] { return InstalledProgram(); }, false, true},
    {"ByItsShortName", [] { return Quoted(ShortPath(InstalledProgram())); }, false, true},
    {"ThroughAnEnvironmentVariable",
     [] { return std::wstring(L"\"%LOCALAPPDATA%\\Programs\\Skitterling\\Skitterling.exe\""); }, true, true},
    {"ACopyInAnotherFolder", [] { return std::wstring(L"\"C:\\Portable\\Skitterling\\Skitterling.exe\""); }, false,
     false},
    {"AFolderWhoseNameStartsTheSame", [] { return Quoted(InstallFolder() + L"2\\Skitterling.exe"); }, false, false},
    {"AnotherProgramInTheSameFolder", [] { return Quoted(InstallFolder() + L"\\Other.exe"); }, false, false},
    {"TheProgramWithArguments", [] { return Quoted(InstalledProgram()) + L" /minimized"; }, false, true},
};

class RunEntryTest : public InstallerTest, public testing::WithParamInterface<RunEntryCase> {};

TEST_P(RunEntryTest, SilentUninstallRemovesTheStartUpEntryOnlyWhenItStartsTheRemovedProgram) {
  Install();
  const std::wstring value = GetParam().Value();
  ASSERT_FALSE(value.empty());
  // Each other case names the program another way than the program itself does.
  ASSERT_TRUE((value == Quoted(InstalledProgram())) == (kRunEntryCases[0].Name == std::string(GetParam().Name)));
  e2e::StoreText(e2e::kRunKey, e2e::kRunValue, value, GetParam().Expandable ? REG_EXPAND_SZ : REG_SZ);
  e2e::StoreNumber(L"Flies", 7);

  const TRun run = UninstallSilently();
  ASSERT_TRUE(run.Finished);
  EXPECT_FALSE(FileExists(InstalledProgram()));
  const std::optional<std::wstring> left = RegistryText(e2e::kRunKey, e2e::kRunValue);
  if (GetParam().Removed)
    EXPECT_FALSE(left.has_value()) << testing::PrintToString(value);
  else
    EXPECT_EQ(left, value);
  const std::optional<e2e::TStoredValue> flies = e2e::StoredValue(e2e::kSettingsKey, L"Flies");
  ASSERT_TRUE(flies.has_value()) << "the settings were removed";
  EXPECT_EQ(flies->Number(), 7);
}

INSTANTIATE_TEST_SUITE_P(Entries, RunEntryTest, testing::ValuesIn(kRunEntryCases),
                         [](const testing::TestParamInfo<RunEntryCase>& info) { return info.param.Name; });

// The settings stay unless the removal is told otherwise.
struct SettingsCase {
  const char* Name;
  const wchar_t* Arguments;
  bool Kept;
};

class SettingsTest : public InstallerTest, public testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsTest, SilentUninstallKeepsTheSettingsUnlessAskedToRemoveThem) {
  Install();
  e2e::StoreNumber(L"Flies", 7);
  const TRun run = UninstallSilently(GetParam().Arguments);
  ASSERT_TRUE(run.Finished);
  EXPECT_FALSE(FileExists(InstalledProgram()));
  EXPECT_EQ(e2e::SettingsKeyExists(), GetParam().Kept);
}

INSTANTIATE_TEST_SUITE_P(Options, SettingsTest,
                         testing::Values(SettingsCase{"NoOption", L"", true},
                                         SettingsCase{"RemoveSettings", L"/REMOVESETTINGS", false},
                                         SettingsCase{"RemoveSettingsInOtherCase", L"/removesettings", false}),
                         [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.Name; });


// The interactive uninstaller, driven as a user drives it: Next on the first page, then the
// page that offers the settings (unticked), Uninstall, Close.
struct InteractiveCase {
  const char* Name;
  bool TickSettings;
  bool Kept;
};

class InteractiveUninstallTest : public InstallerTest, public testing::WithParamInterface<InteractiveCase> {};

// The uninstaller's window caption on every page: the version and the edition.
constexpr wchar_t kUninstallerCaption[] = L"Skitterling " SKIT_VERSION_TEXT L" (" SKIT_EDITION L") Uninstall";
constexpr uint32_t kPageTimeout = 20000;

// The uninstaller's visible window, by its caption; none while it has not shown it.
HWND UninstallerWindow(const TProcessTree& uninstaller) {
  for (const HWND window : uninstaller.Windows(L"#32770"))
    if (IsWindowVisible(window) && e2e::WindowText(window).rfind(L"Skitterling ", 0) == 0 &&
        e2e::WindowText(window).find(L"Uninstall") != std::wstring::npos)
      return window;
  return nullptr;
}

// The first visible descendant of `parent` of class `className`.
HWND FindDescendant(HWND parent, const wchar_t* className) {
  for (const HWND child : e2e::ChildWindows(parent))
    if (_wcsicmp(e2e::ClassName(child).c_str(), className) == 0 && IsWindowVisible(child)) return child;
  return nullptr;
}

// The state image of a tree item: NSIS draws the components' check boxes as state images.
constexpr UINT kUnticked = 1;
constexpr UINT kTicked = 2;
constexpr UINT kTickedReadOnly = 5;

UINT CheckImage(HWND tree, HTREEITEM item) {
  return static_cast<UINT>(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK)) >> 12;
}

TEST_P(InteractiveUninstallTest, OffersToRemoveTheSettingsUntickedAndRemovesThemOnlyWhenTicked) {
  Install();
  e2e::StoreNumber(L"Flies", 7);
  TProcessTree uninstaller(UninstallCommand());

  HWND dialog = nullptr;
  ASSERT_TRUE(e2e::WaitUntil(
      [&] {
        dialog = UninstallerWindow(uninstaller);
        return dialog != nullptr;
      },
      kPageTimeout))
      << "no uninstaller window";
  EXPECT_EQ(e2e::WindowText(dialog), kUninstallerCaption);
  const HWND next = GetDlgItem(dialog, IDOK);  // Next, then Uninstall, then Close
  PostMessageW(next, BM_CLICK, 0, 0);

  HWND tree = nullptr;
  ASSERT_TRUE(e2e::WaitUntil([&] { return (tree = FindDescendant(dialog, L"SysTreeView32")) != nullptr; }, kPageTimeout))
      << "no page of what to remove";
  const auto program = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  const auto settings =
      reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(program)));
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(e2e::WindowText(dialog), kUninstallerCaption);
  for (const HWND child : e2e::ChildWindows(dialog))
    EXPECT_FALSE(IsWindowVisible(child) && e2e::WindowText(child).find(L"Space required") != std::wstring::npos)
        << "the page shows " << testing::PrintToString(e2e::WindowText(child));
  EXPECT_EQ(CheckImage(tree, program), kTickedReadOnly) << "the program is always removed";
  EXPECT_EQ(CheckImage(tree, settings), kUnticked) << "the settings are offered unticked";
  if (GetParam().TickSettings) {
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(settings));
    PostMessageW(tree, WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_TRUE(e2e::WaitUntil([&] { return CheckImage(tree, settings) == kTicked; }, kPageTimeout)) << "not ticked";
  }
  PostMessageW(next, BM_CLICK, 0, 0);

  ASSERT_TRUE(e2e::WaitUntil(
      [&] { return e2e::WindowText(next).find(L"Close") != std::wstring::npos && IsWindowEnabled(next); },
      kPageTimeout))
      << "the removal did not finish";
  PostMessageW(next, BM_CLICK, 0, 0);
  const TRun run = uninstaller.WaitForEnd(kPageTimeout);
  ASSERT_TRUE(run.Finished);

  EXPECT_FALSE(FolderExists(InstallFolder()));
  EXPECT_FALSE(e2e::KeyExists(kUninstallKey));
  EXPECT_EQ(e2e::SettingsKeyExists(), GetParam().Kept);
}

// Cancel on the first page asks before it quits: No goes on, Yes quits and removes nothing.
TEST_F(InstallerTest, CancellingTheUninstallerAsksFirst) {
  Install();
  TProcessTree uninstaller(UninstallCommand());
  HWND dialog = nullptr;
  ASSERT_TRUE(e2e::WaitUntil([&] { return (dialog = UninstallerWindow(uninstaller)) != nullptr; }, kPageTimeout))
      << "no uninstaller window";
  const auto question = [&] {
    for (const HWND window : uninstaller.Windows(L"#32770"))
      if (window != dialog && IsWindowVisible(window) && GetDlgItem(window, IDYES) != nullptr) return window;
    return HWND{};
  };
  for (const int answer : {IDNO, IDYES}) {
    PostMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    HWND box = nullptr;
    ASSERT_TRUE(e2e::WaitUntil([&] { return (box = question()) != nullptr || !IsWindow(dialog); }, kPageTimeout));
    ASSERT_NE(box, nullptr) << "the uninstaller quit without asking";
    PostMessageW(GetDlgItem(box, answer), BM_CLICK, 0, 0);
    if (answer == IDNO) {
      ASSERT_TRUE(e2e::WaitUntil([&] { return question() == nullptr; }, kPageTimeout));
      EXPECT_TRUE(IsWindowVisible(dialog)) << "No quit the uninstaller";
    }
  }
  ASSERT_TRUE(uninstaller.WaitForEnd(kPageTimeout).Finished) << "Yes did not quit the uninstaller";
  EXPECT_TRUE(FileExists(InstalledProgram()));
  EXPECT_TRUE(e2e::KeyExists(kUninstallKey));
}

INSTANTIATE_TEST_SUITE_P(Choices, InteractiveUninstallTest,
                         testing::Values(InteractiveCase{"SettingsLeftAsOffered", false, true},
                                         InteractiveCase{"SettingsTicked", true, false}),
                         [](const testing::TestParamInfo<InteractiveCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace package
