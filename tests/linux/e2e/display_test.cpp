// A display that cannot be opened ends the start with the last-resort report naming the display
// and the reason, and exit code 1, as an unset DISPLAY does: never Qt's abort.
#include <sys/stat.h>

#include <cstdlib>
#include <ostream>

#include "tests/linux/e2e/program_test.h"

namespace program_e2e {
namespace {

// A display number with no server: no socket of that number in the X11 socket folder.
std::string FreeDisplayNumber() {
  for (int number = 160;; ++number) {
    struct stat status {};
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (stat(socket.c_str(), &status) != 0) return std::to_string(number);
  }
}

struct DisplayCase {
  const char* name;
  // DISPLAY as the program gets it, built from a free display number and the desktop's own
  // display; unset when it gives nothing.
  std::optional<std::string> (*display)(const std::string& freeNumber, const std::string& desktop);
  // The report's message, the display's name put in for %s.
  const char* message;
  // QT_QPA_PLATFORM, when the case sets one: a platform the user chose changes nothing here.
  const char* platform = nullptr;
};

void PrintTo(const DisplayCase& display, std::ostream* out) { *out << display.name; }

class DisplayTest : public ProgramTest, public testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayTest, EndsWithTheReportNamingTheDisplayAndExitCode1) {
  const std::optional<std::string> display = GetParam().display(FreeDisplayNumber(), std::getenv("DISPLAY"));
  std::vector<std::string> environment;
  for (const std::string& entry : Session().Environment())
    if (entry.rfind("DISPLAY=", 0) != 0) environment.push_back(entry);
  if (display) environment.push_back("DISPLAY=" + *display);
  if (GetParam().platform != nullptr) environment.push_back(std::string("QT_QPA_PLATFORM=") + GetParam().platform);
  TProgramProcess program({kProgram}, environment, Session().Root() + "/program.err");

  EXPECT_EQ(program.AwaitEnd(kStartSeconds), "exit code 1");
  std::string message = GetParam().message;
  if (const size_t at = message.find("%s"); at != std::string::npos) message.replace(at, 2, display.value_or(""));
  const std::string errors = program.ErrorOutput();
  const size_t lineBreak = errors.find('\n');
  EXPECT_EQ(errors.rfind("Application Error: Exception ", 0), 0u) << errors;
  ASSERT_NE(lineBreak, std::string::npos) << errors;
  EXPECT_EQ(errors.substr(lineBreak + 1), message + "\n") << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Displays, DisplayTest,
    testing::Values(
        DisplayCase{"Unset", [](const std::string&, const std::string&) { return std::optional<std::string>(); },
                    "Skitterling needs an X display; DISPLAY is not set"},
        DisplayCase{"UnsetWithTheWaylandPlatform",
                    [](const std::string&, const std::string&) { return std::optional<std::string>(); },
                    "Skitterling needs an X display; DISPLAY is not set", "wayland"},
        DisplayCase{"NoServer",
                    [](const std::string& free, const std::string&) { return std::optional<std::string>(":" + free); },
                    "Skitterling cannot open the X display '%s': no X server answers there (Connection refused)"},
        DisplayCase{"NoServerWithScreen",
                    [](const std::string& free, const std::string&) {
                      return std::optional<std::string>(":" + free + ".5");
                    },
                    "Skitterling cannot open the X display '%s': no X server answers there (Connection refused)"},
        DisplayCase{"SocketPathMissing",
                    [](const std::string&, const std::string&) {
                      return std::optional<std::string>("/nonexistent/skitterling/x11-socket");
                    },
                    "Skitterling cannot open the X display '%s': the name does not name an X server"},
        DisplayCase{"ScreenTheServerLacks",
                    [](const std::string&, const std::string& desktop) {
                      return std::optional<std::string>(desktop + ".7");
                    },
                    "Skitterling cannot open the X display '%s': the X server has no such screen"}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace program_e2e
