// One running copy per session, with the real program: a later start opens the running copy's
// settings window and ends, and once the running copy has ended a start runs again.
#include <csignal>

#include "tests/linux/e2e/program_test.h"

namespace program_e2e {
namespace {

// A later start asks the running copy and ends; the running copy answers at once.
constexpr double kLaterStartSeconds = 5;

using SingleInstanceTest = ProgramTest;

TEST_F(SingleInstanceTest, ALaterStartShowsTheRunningCopysSettingsAndEndsAndAfterTheEndAStartRunsAgain) {
  WriteText(SettingsFile(), "Flies=2\n");
  TProgramProcess& first = Start();
  ASSERT_TRUE(SwarmShown(first, 2));
  ASSERT_FALSE(VisibleWindow(first, kSettingsCaption).has_value());

  TProgramProcess& later = Start();
  EXPECT_EQ(later.AwaitEnd(kLaterStartSeconds), "exit code 0") << later.ErrorOutput();
  // Without the warning of a start that could not reach the running copy.
  EXPECT_EQ(later.ErrorOutput().find("Skitterling:"), std::string::npos) << later.ErrorOutput();
  EXPECT_TRUE(WaitForVisibleWindow(first, kSettingsCaption).has_value());
  EXPECT_EQ(Cockroaches(first).size(), 2u);

  ASSERT_TRUE(first.Signal(SIGTERM));
  EXPECT_EQ(first.AwaitEnd(kExitSeconds), "exit code 0");

  // The name on the bus went with the first copy: this start is the running copy now.
  TProgramProcess& next = Start();
  EXPECT_TRUE(SwarmShown(next, 2));
  EXPECT_FALSE(VisibleWindow(next, kSettingsCaption).has_value());
  ASSERT_TRUE(next.Signal(SIGTERM));
  EXPECT_EQ(next.AwaitEnd(kExitSeconds), "exit code 0");
}

}  // namespace
}  // namespace program_e2e
