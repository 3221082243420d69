// A box that would open after an end signal has been handled does not open: nothing would be
// left to close it, and the program would wait in it for ever.
#include <csignal>
#include <cstring>

#include "tests/linux/e2e/program_test.h"

namespace program_e2e {
namespace {

class LateBoxTest : public ProgramTest, public testing::WithParamInterface<int> {};

TEST_P(LateBoxTest, BoxesAfterTheSignalGoToTheErrorStreamAndTheStartEnds) {
  TProgramProcess& program = Start(SKIT_LATE_BOX_PROBE);
  const std::optional<TProgramWindow> box = WaitForVisibleWindow(program, "Probe", kStartSeconds);
  ASSERT_TRUE(box.has_value()) << program.AwaitEnd(0) << "; error stream: " << program.ErrorOutput();

  ASSERT_TRUE(program.Signal(GetParam()));
  EXPECT_EQ(program.AwaitEnd(kExitSeconds), "exit code 1") << program.ErrorOutput();
  // Each box that did not open left its text on the error stream.
  for (const char* text : {"\nProbe: A message after the end signal\n", "\nThe start failed after the end signal\n"})
    EXPECT_NE(program.ErrorOutput().find(text), std::string::npos) << text << " in " << program.ErrorOutput();
}

INSTANTIATE_TEST_SUITE_P(Signals, LateBoxTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace program_e2e
