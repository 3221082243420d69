// A box that would open after an end signal has been handled does not open: nothing would be
// left to close it, and the program would wait in it for ever.
#include <csignal>
#include <cstring>

#include "tests/linux/e2e/program_test.h"

namespace program_e2e {
namespace {

class LateBoxTest : public ProgramTest, public testing::WithParamInterface<int> {};

TEST_P(LateBoxTest, ReportAfterTheSignalGoesToTheErrorStreamAndTheStartEnds) {
  TProgramProcess& program = Start(SKIT_LATE_BOX_PROBE);
  const std::optional<TProgramWindow> box = WaitForVisibleWindow(program, "Probe", kStartSeconds);
  ASSERT_TRUE(box.has_value()) << program.AwaitEnd(0) << "; error stream: " << program.ErrorOutput();

  ASSERT_TRUE(program.Signal(GetParam()));
  EXPECT_EQ(program.AwaitEnd(kExitSeconds), "exit code 1") << program.ErrorOutput();
  EXPECT_NE(program.ErrorOutput().find("\nThe start failed after the end signal\n"), std::string::npos)
      << program.ErrorOutput();
}

INSTANTIATE_TEST_SUITE_P(Signals, LateBoxTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace program_e2e
