// What a desktop family's window manager does with the real program's windows (run on each
// desktop of the matrix): every cockroach walks; no cockroach is hidden or iconified, neither once the swarm is out nor
// when another application's window becomes the active one; a second start shows the settings
// window. Cockroaches are told by the program's own hint that they take no focus: Xwayland's
// window managers rewrite _NET_WM_STATE and drop the taskbar exclusion.
#include <map>
#include <set>
#include <sstream>

#include "tests/linux/e2e/program_test.h"

namespace program_e2e {
namespace {

constexpr size_t kSwarm = 5;
// Long enough for any cockroach to take a step: a pause between runs lasts at most 6 s.
constexpr double kWalkSeconds = 10;

std::vector<TProgramWindow> CockroachWindows(const std::vector<TProgramWindow>& windows) {
  std::vector<TProgramWindow> cockroaches;
  for (const TProgramWindow& window : windows)
    if (!window.TakesFocus) cockroaches.push_back(window);
  return cockroaches;
}

bool Shown(const TProgramWindow& window) { return window.Viewable && !window.Hidden && !window.Iconic; }

// The windows that are not on the screen, each with what keeps it off; empty when all are shown.
std::string NotShown(const std::vector<TProgramWindow>& windows) {
  std::ostringstream hidden;
  for (const TProgramWindow& window : windows) {
    if (Shown(window)) continue;
    hidden << " 0x" << std::hex << window.Id << std::dec << " (" << (window.Viewable ? "mapped" : "unmapped")
           << (window.Hidden ? ", _NET_WM_STATE_HIDDEN" : "") << (window.Iconic ? ", WM_STATE Iconic" : "") << ")";
  }
  return hidden.str();
}

class DesktopMatrixTest : public ProgramTest {
 protected:
  // Starts the program with `count` cockroaches stored and waits until it has made their windows.
  TProgramProcess& StartWithSwarm(size_t count) {
    WriteText(SettingsFile(), "Flies=" + std::to_string(count) + "\n");
    TProgramProcess& program = Start();
    const bool made = WaitUntil(
        [&] { return CockroachWindows(Windows().Of(program.Pid())).size() >= count || !program.Running(); },
        kSwarmSeconds);
    EXPECT_TRUE(made && program.Running())
        << "the program made " << CockroachWindows(Windows().Of(program.Pid())).size() << " of " << count
        << " cockroach windows; the program: " << program.AwaitEnd(0) << "; its error stream: " << program.ErrorOutput();
    // The window manager hides a window, if it does, as it manages it: give it a moment.
    Settle();
    return program;
  }
};

TEST_F(DesktopMatrixTest, FiveCockroachesStayOnTheScreen) {
  TProgramProcess& program = StartWithSwarm(kSwarm);
  EXPECT_EQ(NotShown(CockroachWindows(Windows().Of(program.Pid()))), "") << "hidden once the swarm was out";
  EXPECT_EQ(CockroachWindows(Windows().Of(program.Pid())).size(), kSwarm);
}

// Each cockroach's window moves: the window manager lets the program place it.
TEST_F(DesktopMatrixTest, EveryCockroachWalks) {
  TProgramProcess& program = StartWithSwarm(kSwarm);
  std::map<xcb_window_t, std::optional<std::pair<int, int>>> start;
  for (const TProgramWindow& window : CockroachWindows(Windows().Of(program.Pid())))
    start[window.Id] = Windows().Place(window.Id);
  std::set<xcb_window_t> moved;
  WaitUntil(
      [&] {
        for (const auto& [window, place] : start)
          if (Windows().Place(window) != place) moved.insert(window);
        return moved.size() == start.size();
      },
      kWalkSeconds);
  std::ostringstream still;
  for (const auto& [window, place] : start)
    if (moved.count(window) == 0)
      still << " 0x" << std::hex << window << std::dec << " at "
            << (place ? std::to_string(place->first) + "," + std::to_string(place->second) : "(gone)");
  EXPECT_EQ(still.str(), "") << "cockroaches that stayed in place for " << kWalkSeconds << " s";
}

TEST_F(DesktopMatrixTest, FiveCockroachesStayOnTheScreenWhileAnotherApplicationIsActive) {
  TProgramProcess& program = StartWithSwarm(kSwarm);
  ASSERT_TRUE(Windows().ActivateWindowOfItsOwn()) << "the window manager did not activate the test's window";
  Settle();
  EXPECT_EQ(NotShown(CockroachWindows(Windows().Of(program.Pid()))), "") << "hidden while another application is active";
  EXPECT_EQ(CockroachWindows(Windows().Of(program.Pid())).size(), kSwarm)
      << "the program: " << program.AwaitEnd(0) << "; its error stream: " << program.ErrorOutput();
}

TEST_F(DesktopMatrixTest, ASecondStartShowsTheSettingsWindowAndKeepsTheCockroachesShown) {
  TProgramProcess& program = StartWithSwarm(1);
  TProgramProcess& later = Start();
  EXPECT_EQ(later.AwaitEnd(kReactionSeconds), "exit code 0") << later.ErrorOutput();
  const std::optional<TProgramWindow> settings = WaitForVisibleWindow(program, kSettingsCaption);
  ASSERT_TRUE(settings.has_value()) << "no settings window '" << kSettingsCaption << "' on the screen";
  Settle();
  EXPECT_EQ(NotShown(Windows().Of(program.Pid())), "") << "hidden with the settings window open";
}

}  // namespace
}  // namespace program_e2e
