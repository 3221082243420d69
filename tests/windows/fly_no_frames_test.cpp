// Linked without the frame set: a cockroach's first frame cannot be loaded.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/windows/box_watcher.h"
#include "tests/windows/fly_probe.h"
#include "tests/windows/message_loop.h"

namespace wine_test {
namespace {

using NoFramesTest = ApplicationTest;

TEST_F(NoFramesTest, FirstFrameFailureIsReportedOnceAndTheCockroachIsStillMade) {
  BoxWatcher boxes;
  auto* fly = new FlyProbe;  // the error box opens and is dismissed inside construction
  EXPECT_EQ(application.ComponentCount(), 1);
  EXPECT_TRUE(IsWindowVisible(WindowHandle(fly->Window()))) << "the window is shown all the same";
  EXPECT_FALSE(fly->Timer()->Enabled()) << "a cockroach without frames walks on";

  PumpFor(1500);
  const std::vector<SeenBox> seen = boxes.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "The png image could not be loaded from the resource ID.");
  EXPECT_EQ(seen[0].caption, "Buzzwhirl");
}

}  // namespace
}  // namespace wine_test
