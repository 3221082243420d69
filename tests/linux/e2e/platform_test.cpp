// Whatever platform a user chose for Qt programs (QT_QPA_PLATFORM), the program runs on X11, the
// only window system it can show its cockroaches on: under a Wayland session through XWayland.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <ostream>

#include "tests/linux/e2e/program_test.h"
#include "tests/linux/e2e/wayland_compositor.h"

namespace program_e2e {
namespace {

// The swarm of a first start.
constexpr size_t kCockroaches = 5;

struct PlatformCase {
  const char* name;
  // QT_QPA_PLATFORM; unset when null.
  const char* platform;
  // Whether a Wayland compositor runs and WAYLAND_DISPLAY and XDG_SESSION_TYPE name a Wayland
  // session, as in one: Qt's Wayland platform then works and the program would run on it.
  bool waylandSession;
};

void PrintTo(const PlatformCase& platform, std::ostream* out) { *out << platform.name; }

// The session's environment without the variables that choose a platform, then those of the case.
std::vector<std::string> CaseEnvironment(const TSession& session, const PlatformCase& platform) {
  std::vector<std::string> environment;
  for (const std::string& entry : session.Environment())
    if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
        entry.rfind("XDG_SESSION_TYPE=", 0) != 0)
      environment.push_back(entry);
  if (platform.platform != nullptr) environment.push_back(std::string("QT_QPA_PLATFORM=") + platform.platform);
  if (platform.waylandSession) {
    environment.push_back(std::string("WAYLAND_DISPLAY=") + TWaylandCompositor::kSocket);
    environment.push_back("XDG_SESSION_TYPE=wayland");
  }
  return environment;
}

class PlatformTest : public ProgramTest, public testing::WithParamInterface<PlatformCase> {};

TEST_P(PlatformTest, RunsOnX11WithItsSwarmAndEndsOnSigterm) {
  std::unique_ptr<TWaylandCompositor> compositor;
  if (GetParam().waylandSession) compositor = std::make_unique<TWaylandCompositor>(Session());
  TProgramProcess program({kProgram}, CaseEnvironment(Session(), GetParam()), Session().Root() + "/program.err");

  // Until the swarm is there or the start has failed: the program gone, or its report on the
  // error stream (the box may be on a display other than the X one, or on none).
  const auto failed = [&] { return program.ErrorOutput().find("Application Error") != std::string::npos; };
  WaitUntil([&] { return Cockroaches(program).size() >= kCockroaches || failed() || !program.Running(); },
            kSwarmSeconds);
  ASSERT_FALSE(failed()) << program.ErrorOutput();
  ASSERT_TRUE(SwarmShown(program, kCockroaches, 0));
  ASSERT_TRUE(program.Signal(SIGTERM));
  EXPECT_EQ(program.AwaitEnd(kExitSeconds), "exit code 0") << program.ErrorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, PlatformTest,
    testing::Values(PlatformCase{"WaylandInAWaylandSession", "wayland", true},
                    PlatformCase{"WaylandFirstInAWaylandSession", "wayland;xcb", true},
                    // The default of a Wayland session: Qt would take its Wayland platform.
                    PlatformCase{"UnsetInAWaylandSession", nullptr, true},
                    // Qt's Wayland platform finds no compositor: Qt would end the process.
                    PlatformCase{"WaylandWithoutACompositor", "wayland", false},
                    PlatformCase{"Offscreen", "offscreen", false}, PlatformCase{"Minimal", "minimal", false}),
    [](const testing::TestParamInfo<PlatformCase>& info) { return std::string(info.param.name); });

struct VariableCase {
  const char* name;
  // QT_QPA_PLATFORM; unset when null.
  const char* platform;
  // What the probe prints: the platform Qt runs on, and the variable as the programs the
  // program starts (a browser for a web page) would get it.
  const char* expected;
};

void PrintTo(const VariableCase& variable, std::ostream* out) { *out << variable.name; }

class PlatformVariableTest : public ProgramTest, public testing::WithParamInterface<VariableCase> {};

TEST_P(PlatformVariableTest, QtRunsOnX11AndTheUsersValueStaysForTheProgramsItStarts) {
  const PlatformCase platform{GetParam().name, GetParam().platform, false};
  const std::string outputPath = Session().Root() + "/probe.out";
  const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(output, 0) << outputPath;
  const pid_t probe = Spawn({SKIT_X11_APPLICATION_PROBE}, CaseEnvironment(Session(), platform), output,
                            Session().Root() + "/probe.err");
  close(output);
  ASSERT_EQ(AwaitEnd(probe, kStartSeconds), "exit code 0") << ReadText(Session().Root() + "/probe.err").value_or("");
  EXPECT_EQ(ReadText(outputPath), std::string(GetParam().expected) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Variables, PlatformVariableTest,
                         testing::Values(VariableCase{"Unset", nullptr, "xcb unset"},
                                         VariableCase{"Wayland", "wayland", "xcb wayland"},
                                         VariableCase{"Offscreen", "offscreen", "xcb offscreen"}),
                         [](const testing::TestParamInfo<VariableCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace program_e2e
