// The close path that SIGTERM, SIGINT and SIGHUP take: the save into the settings file and the
// autostart entry, a save that fails, and signals that keep coming while the program ends.
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <thread>

#include "tests/linux/e2e/program_test.h"

namespace program_e2e {
namespace {

constexpr auto kSignalInterval = std::chrono::milliseconds(2);
// Characters that the Exec value escapes.
constexpr char kEscaped[] = "\"`$\\%\n\t\r";
constexpr char kStaleAutostart[] = "[Desktop Entry]\nType=Application\nExec=/old/place/skitterling\n";

// The Exec line of the autostart file; empty when there is none.
std::string ExecLine(const std::string& desktopFile) {
  std::istringstream lines(desktopFile);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Exec=", 0) == 0) return line;
  return {};
}

struct SaveCase {
  const char* name;
  int signal;
  const char* stored;
  size_t cockroaches;
  // The whole file after the save.
  const char* saved;
  bool startsWithSession;
};

void PrintTo(const SaveCase& save, std::ostream* out) { *out << save.name; }

class SaveTest : public ProgramTest, public testing::WithParamInterface<SaveCase> {};

// The save rewrites the lines of its three values and keeps every other line; the autostart
// entry, stale beforehand, is written anew or removed.
TEST_P(SaveTest, EndsWithExitCode0AfterSavingIntoTheUsersFiles) {
  WriteText(SettingsFile(), GetParam().stored);
  WriteText(AutostartFile(), kStaleAutostart);
  TProgramProcess& program = Start();
  ASSERT_TRUE(SwarmShown(program, GetParam().cockroaches));

  ASSERT_TRUE(program.Signal(GetParam().signal));
  EXPECT_EQ(program.AwaitEnd(kExitSeconds), "exit code 0");
  EXPECT_EQ(ReadText(SettingsFile()), std::string(GetParam().saved));
  const std::optional<std::string> autostart = ReadText(AutostartFile());
  if (GetParam().startsWithSession) {
    ASSERT_TRUE(autostart.has_value());
    // The program names itself by its real path. Paths that need escapes are the next test's.
    const std::string program = std::filesystem::canonical(kProgram);
    ASSERT_EQ(program.find_first_of(kEscaped), std::string::npos) << program;
    EXPECT_EQ(ExecLine(*autostart), "Exec=\"" + program + "\"");
  } else {
    EXPECT_FALSE(autostart.has_value()) << *autostart;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SaveTest,
    testing::Values(SaveCase{"SigtermKeepsCommentsAndUnknownNames", SIGTERM,
                             "# my roaches\nFlies=7\nColour=brown\nonTop=0\n", 7,
                             "# my roaches\nFlies=7\nColour=brown\nOnTop=0\nStartup=1\n", true},
                    SaveCase{"SigintEndsTheLastLineAndRemovesTheEntry", SIGINT,
                             "Startup=0\n\n  # indented\nFlies=0", 1,
                             "Startup=0\n\n  # indented\nFlies=1\nOnTop=1\n", false},
                    // The terminal that started the program has closed.
                    SaveCase{"SighupSavesLikeTheOthers", SIGHUP, "Flies=2\nOnTop=0\n", 2,
                             "Flies=2\nOnTop=0\nStartup=1\n", true},
                    // Read at the start, never written: it stays as the user set it.
                    SaveCase{"AllMonitorsStaysAsTheUserSetIt", SIGTERM, "AllMonitors=1\nFlies=2\n", 2,
                             "AllMonitors=1\nFlies=2\nOnTop=1\nStartup=1\n", true}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

using CloseTest = ProgramTest;

// The entry runs the program from wherever it is: its path in double quotes, with the double
// quote, the dollar sign and the backslash escaped and the percent sign doubled, then every
// backslash doubled again as in every value of a desktop file.
TEST_F(CloseTest, TheAutostartEntryQuotesAProgramPathOfAnyCharacters) {
  const std::string folder = Session().Root() + "/My \"Roach\" $dir/テスト 100% \\ back";
  ASSERT_EQ(Session().Root().find_first_of(kEscaped), std::string::npos) << Session().Root();
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(kProgram, folder + "/skitterling");
  WriteText(SettingsFile(), "Flies=1\n");

  TProgramProcess& program = Start(folder + "/skitterling");
  ASSERT_TRUE(SwarmShown(program, 1));
  ASSERT_TRUE(program.Signal(SIGTERM));
  EXPECT_EQ(program.AwaitEnd(kExitSeconds), "exit code 0");
  EXPECT_EQ(ExecLine(ReadText(AutostartFile()).value_or("")),
            "Exec=\"" + Session().Root() + R"(/My \\"Roach\\" \\$dir/テスト 100%% \\\\ back/skitterling")");
}

class SaveFailureTest : public ProgramTest, public testing::WithParamInterface<int> {};

// A signal from the system ends the program even when the save fails: the failure goes to the
// error stream only (nobody may be there to answer a box) and the exit code says the settings
// were not saved. The store is a file where the settings folder should be (permissions would not
// stop a test run as root).
TEST_P(SaveFailureTest, ASignalEndsTheProgramWithExitCode2AndTheFailureOnTheErrorStream) {
  WriteText(Session().ConfigHome() + "/skitterling", "not a folder\n");
  TProgramProcess& program = Start();
  ASSERT_TRUE(SwarmShown(program, 5));

  ASSERT_TRUE(program.Signal(GetParam()));
  EXPECT_EQ(program.AwaitEnd(kExitSeconds), "exit code 2");
  const std::string errors = program.ErrorOutput();
  const std::string report = "Buzzwhirl: Failed to set data for 'OnTop'.\n";
  const size_t at = errors.find(report);
  ASSERT_NE(at, std::string::npos) << errors;
  EXPECT_EQ(errors.find(report, at + 1), std::string::npos) << errors;
  EXPECT_EQ(ReadText(Session().ConfigHome() + "/skitterling"), std::string("not a folder\n"));
  // The save stopped at its first value: the autostart entry was not reached.
  EXPECT_FALSE(ReadText(AutostartFile()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Signals, SaveFailureTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// SIGTERM sent again and again from the first one on, so that some arrive during the save,
// while the loop ends and while the windows go: the program still ends normally, with its
// settings saved and no error reported.
TEST_F(CloseTest, SigtermRepeatedDuringTheCloseIsHarmlessAndTheProgramEndsWithExitCode0) {
  WriteText(SettingsFile(), "Flies=20\n");
  TProgramProcess& program = Start();
  ASSERT_TRUE(SwarmShown(program, 20));

  // Signal is refused once the program has ended and been reaped.
  int sent = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kExitSeconds);
  while (std::chrono::steady_clock::now() < deadline && program.Signal(SIGTERM)) {
    ++sent;
    std::this_thread::sleep_for(kSignalInterval);
  }
  EXPECT_EQ(program.AwaitEnd(0), "exit code 0");
  EXPECT_GE(sent, 2);
  EXPECT_EQ(ReadText(SettingsFile()), std::string("Flies=20\nOnTop=1\nStartup=1\n"));
  EXPECT_EQ(program.ErrorOutput().find("Buzzwhirl"), std::string::npos) << program.ErrorOutput();
}

}  // namespace
}  // namespace program_e2e
