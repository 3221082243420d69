// Start-up on each stored state: hidden, with the stored number of cockroaches (clamped into
// 1..99) above other windows or not, and what the close then writes back; a value that cannot
// be read stops the start with the last-resort report and exit code 1.
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "tests/linux/e2e/program_test.h"

namespace program_e2e {
namespace {

struct StartupCase {
  const char* name;
  // The settings file before the start; none when null.
  const char* stored;
  size_t cockroaches;
  bool onTop;
};

void PrintTo(const StartupCase& startup, std::ostream* out) { *out << startup.name; }

class StartupTest : public ProgramTest, public testing::WithParamInterface<StartupCase> {};

TEST_P(StartupTest, StartsHiddenWithTheStoredSwarmAndSavesWhatItLoaded) {
  if (GetParam().stored != nullptr) WriteText(SettingsFile(), GetParam().stored);
  TProgramProcess& program = Start();
  ASSERT_TRUE(SwarmShown(program, GetParam().cockroaches));
  // Made one after another: once the count is there, no more come.
  Settle();
  const std::vector<TProgramWindow> cockroaches = Cockroaches(program);
  EXPECT_EQ(cockroaches.size(), GetParam().cockroaches);
  if (GetParam().onTop) {
    // The window manager takes the state over at the map, so it may come a little later.
    EXPECT_TRUE(WaitUntil(
        [&] {
          for (const TProgramWindow& cockroach : Cockroaches(program))
            if (!cockroach.Above) return false;
          return true;
        },
        kReactionSeconds));
  } else {
    for (const TProgramWindow& cockroach : cockroaches) EXPECT_FALSE(cockroach.Above) << cockroach.Id;
  }
  EXPECT_FALSE(VisibleWindow(program, kSettingsCaption).has_value()) << "the settings window is shown";

  ASSERT_TRUE(program.Signal(SIGTERM));
  EXPECT_EQ(program.AwaitEnd(kExitSeconds), "exit code 0");
  std::map<std::string, std::string> saved = SavedSettings();
  EXPECT_EQ(saved["Flies"], std::to_string(GetParam().cockroaches));
  EXPECT_EQ(saved["OnTop"], GetParam().onTop ? "1" : "0");
  EXPECT_EQ(saved["Startup"], "1");
}

INSTANTIATE_TEST_SUITE_P(
    Stored, StartupTest,
    testing::Values(StartupCase{"Nothing", nullptr, 5, true}, StartupCase{"ThreeFlies", "Flies=3\n", 3, true},
                    StartupCase{"FliesAbove99", "Flies=150\n", 99, true},
                    StartupCase{"FliesZero", "Flies=0\n", 1, true},
                    StartupCase{"OnTopOff", "OnTop=0\n", 5, false},
                    StartupCase{"NamesInOtherCase", "flies=2\nONTOP=0\n", 2, false}),
    [](const testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

struct UnreadableCase {
  const char* name;
  const char* stored;
  const char* message;
};

void PrintTo(const UnreadableCase& unreadable, std::ostream* out) { *out << unreadable.name; }

class UnreadableSettingTest : public ProgramTest, public testing::WithParamInterface<UnreadableCase> {};

// The report is a box titled "Application Error" and the same text on the error stream: the
// exception's class and place on the first line, the message on the second.
TEST_P(UnreadableSettingTest, StopsTheStartWithTheApplicationErrorAndExitCode1) {
  WriteText(SettingsFile(), GetParam().stored);
  TProgramProcess& program = Start();
  const std::optional<TProgramWindow> box = WaitForVisibleWindow(program, "Application Error", kStartSeconds);
  ASSERT_TRUE(box.has_value()) << program.AwaitEnd(0) << "; error stream: " << program.ErrorOutput();
  EXPECT_TRUE(Cockroaches(program).empty());

  const std::string errors = program.ErrorOutput();
  const std::string firstLine = "Application Error: Exception ERegistryException in module skitterling at ";
  const size_t report = errors.find(firstLine);
  ASSERT_NE(report, std::string::npos) << errors;
  const size_t lineBreak = errors.find('\n', report);
  ASSERT_NE(lineBreak, std::string::npos) << errors;
  EXPECT_EQ(errors.substr(lineBreak + 1), std::string(GetParam().message) + "\n") << errors;

  ASSERT_TRUE(CloseMessageBox(box->Id));
  EXPECT_EQ(program.AwaitEnd(kExitSeconds), "exit code 1");
  EXPECT_EQ(ReadText(SettingsFile()), std::string(GetParam().stored));
  EXPECT_FALSE(ReadText(AutostartFile()).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Values, UnreadableSettingTest,
    testing::Values(UnreadableCase{"FliesNotANumber", "Flies=abc\n", "Invalid data type for 'Flies'"},
                    UnreadableCase{"FliesBeyond32Bits", "Flies=99999999999\n", "Failed to get data for 'Flies'"},
                    UnreadableCase{"OnTopNotANumber", "Flies=3\nOnTop=abc\n", "Invalid data type for 'OnTop'"},
                    // Named as the program reads it, not as the file spells it.
                    UnreadableCase{"StartupNotANumber", "Startup=on\n", "Invalid data type for 'StartUp'"},
                    UnreadableCase{"AllMonitorsNotANumber", "AllMonitors=yes\n", "Invalid data type for 'AllMonitors'"}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

struct UnreadableFileCase {
  const char* name;
  // Puts what cannot be read in the settings file's place.
  void (*prepare)(const std::string& path);
  // Whether what is there is still as prepare left it.
  bool (*unchanged)(const std::string& path);
  const char* reason;
  bool ordinaryUser;
};

void PrintTo(const UnreadableFileCase& unreadable, std::ostream* out) { *out << unreadable.name; }

constexpr char kUnreadableText[] = "Flies=3\n";

class UnreadableSettingsFileTest : public ProgramTest, public testing::WithParamInterface<UnreadableFileCase> {};

// The start says which file could not be read and why, then the program runs with the defaults,
// ends normally, and leaves that file and the autostart entry alone.
TEST_P(UnreadableSettingsFileTest, SaysSoAtTheStartRunsWithTheDefaultsAndSavesNothing) {
  std::filesystem::create_directories(std::filesystem::path(SettingsFile()).parent_path());
  GetParam().prepare(SettingsFile());
  TProgramProcess& program = GetParam().ordinaryUser ? StartAsOrdinaryUser() : Start();
  const std::optional<TProgramWindow> box = WaitForVisibleWindow(program, "Buzzwhirl", kStartSeconds);
  ASSERT_TRUE(box.has_value()) << program.AwaitEnd(0) << "; error stream: " << program.ErrorOutput();
  const std::string report = "Buzzwhirl: The settings file '" + SettingsFile() + "' cannot be read: " +
                             GetParam().reason + "; Skitterling runs with the default settings and saves none.\n";
  EXPECT_NE(program.ErrorOutput().find(report), std::string::npos) << program.ErrorOutput();

  ASSERT_TRUE(CloseMessageBox(box->Id));
  ASSERT_TRUE(SwarmShown(program, 5));
  ASSERT_TRUE(program.Signal(SIGTERM));
  EXPECT_EQ(program.AwaitEnd(kExitSeconds), "exit code 0") << program.ErrorOutput();
  EXPECT_TRUE(GetParam().unchanged(SettingsFile()));
  EXPECT_FALSE(ReadText(AutostartFile()).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSettingsFileTest,
    testing::Values(
        UnreadableFileCase{
            "NoReadPermission",
            [](const std::string& path) {
              std::ofstream(path) << kUnreadableText;
              std::filesystem::permissions(path, std::filesystem::perms::none);
            },
            [](const std::string& path) {
              return std::filesystem::status(path).permissions() == std::filesystem::perms::none &&
                     std::filesystem::file_size(path) == sizeof kUnreadableText - 1;
            },
            "Permission denied", true},
        UnreadableFileCase{
            "Folder", [](const std::string& path) { std::filesystem::create_directory(path); },
            [](const std::string& path) { return std::filesystem::is_directory(path); }, "it is a folder", false},
        // Opened as a file, a pipe without a writer would hold the start for ever.
        UnreadableFileCase{
            "Pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
            [](const std::string& path) { return std::filesystem::is_fifo(path); }, "it is a pipe", false},
        UnreadableFileCase{
            "LinkToADevice", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
            [](const std::string& path) {
              return std::filesystem::is_symlink(path) && std::filesystem::read_symlink(path) == "/dev/zero";
            },
            "it is a device", false}),
    [](const testing::TestParamInfo<UnreadableFileCase>& info) { return std::string(info.param.name); });

class SignalDuringStartupErrorTest : public ProgramTest, public testing::WithParamInterface<int> {};

// A logout while the start-up error is on the screen closes the main form, whose settings were
// never loaded: nothing is saved over the stored values and no autostart entry is made. The
// signal also closes the box, and the failed start ends with its exit code.
TEST_P(SignalDuringStartupErrorTest, SavesNothingOverTheStoredSettingsAndEndsTheFailedStart) {
  const std::string stored = "OnTop=yes\nFlies=42\n";
  WriteText(SettingsFile(), stored);
  TProgramProcess& program = Start();
  const std::optional<TProgramWindow> box = WaitForVisibleWindow(program, "Application Error", kStartSeconds);
  ASSERT_TRUE(box.has_value()) << program.AwaitEnd(0) << "; error stream: " << program.ErrorOutput();

  ASSERT_TRUE(program.Signal(GetParam()));
  EXPECT_EQ(program.AwaitEnd(kExitSeconds), "exit code 1");
  EXPECT_EQ(ReadText(SettingsFile()), stored);
  EXPECT_FALSE(ReadText(AutostartFile()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringStartupErrorTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace program_e2e
