// The cockroaches on a screen of two monitors (RandR monitors on one X screen of 3286 x 1080):
// which monitor they walk on, where they appear, and what happens when monitors change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "fly/walk.h"
#include "fly/walk_area_choice.h"
#include "platform/desktop.h"
#include "tests/linux/fly_desktop_fixture.h"

namespace desktop_test {
namespace {

// A 1366x768 monitor on the left and a 1920x1080 one on its right, tops aligned.
constexpr TRect kLeft{0, 0, 1366, 768};
constexpr TRect kRight{1366, 0, 3286, 1080};
constexpr char kLeftGeometry[] = "1366/350x768/200+0+0";
constexpr char kRightGeometry[] = "1920/500x1080/280+1366+0";

void Xrandr(const std::string& arguments) {
  const std::string command = "xrandr " + arguments;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Leaves the screen with the two monitors. The right one shows Xvfb's one output: removing a
// monitor that has an output would bring back a monitor of the whole screen in its place.
void SetMonitors(bool leftPrimary) {
  Xrandr(std::string("--setmonitor ") + (leftPrimary ? "R " : "'*R' ") + kRightGeometry + " screen");
  Xrandr(std::string("--setmonitor ") + (leftPrimary ? "'*L' " : "L ") + kLeftGeometry + " none");
}

// Back to the screen's own single monitor.
void RemoveMonitors() {
  for (const char* name : {"L", "R"}) std::system((std::string("xrandr --delmonitor ") + name + " 2>/dev/null").c_str());
}

class FlyMonitorsTest : public FlyDesktopFixture {
 protected:
  void TearDown() override {
    FlyDesktopFixture::TearDown();
    fly::SetWalkOnAllMonitors(false);
    RemoveMonitors();
    EXPECT_TRUE(WaitUntil([] { return Monitors().size() == 1; })) << "the screen's own monitor did not come back";
  }

  // Waits until the program sees `expected`, the primary first.
  static void ExpectMonitors(const std::vector<TMonitor>& expected) {
    EXPECT_TRUE(WaitUntil([&] { return Monitors() == expected; }, 2)) << "the program sees " << Describe(Monitors());
  }

  static std::string Describe(const std::vector<TMonitor>& monitors) {
    std::string text;
    for (const TMonitor& m : monitors)
      text += "[" + Describe(m.Bounds) + " work " + Describe(m.WorkArea) + "] ";
    return text;
  }
  static std::string Describe(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "-" + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
  }

  // A margin of the bounds as the cockroach's screen scales it.
  static double Margin(const FlyProbe& fly, double margin) {
    return margin * fly.PixelsPerInch() / kStandardPixelsPerInch;
  }

  // Whether the cockroach's window stands at its walking place, as the screen shows it.
  bool StandsAtItsPlace(FlyProbe& fly) {
    int left = 0, top = 0, width = 0, height = 0;
    view.Geometry(XWindow(fly.Window()), left, top, width, height);
    return left == fly.Form()->Left() && top == fly.Form()->Top() && left == static_cast<int>(fly.X()) &&
           top == static_cast<int>(fly.Y());
  }
};

struct LayoutCase {
  const char* name;
  bool leftPrimary;
  bool panelOnTheLeftOne;  // a panel of 44 pixels along the left monitor's bottom
  std::vector<TMonitor> expected;
};

class FlyMonitorLayoutTest : public FlyMonitorsTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(FlyMonitorLayoutTest, NewCockroachAppearsAtThePrimarysCentreAndWalksOnItsWorkArea) {
  const LayoutCase& c = GetParam();
  SetMonitors(c.leftPrimary);
  xcb_window_t panel = XCB_NONE;
  // The panel's strut counts from the screen's bottom edge, 312 pixels below the left monitor.
  if (c.panelOnTheLeftOne) panel = view.MakeBottomPanel(0, 1365, 1080 - 768 + 44);
  ExpectMonitors(c.expected);

  FlyProbe* fly = StandingFly();
  const TRect primary = c.expected.front().Bounds;
  EXPECT_EQ(fly->X(), primary.Left + primary.Width() / 2);
  EXPECT_EQ(fly->Y(), primary.Top + primary.Height() / 2);
  EXPECT_TRUE(WaitUntil([&] { return StandsAtItsPlace(*fly); })) << "the window is not where the cockroach is";
  if (panel != XCB_NONE) view.Destroy(panel);
}

INSTANTIATE_TEST_SUITE_P(
    TwoMonitors, FlyMonitorLayoutTest,
    testing::Values(LayoutCase{"PrimaryOnTheRight", false, false, {{kRight, kRight}, {kLeft, kLeft}}},
                    LayoutCase{"PrimaryOnTheLeft", true, false, {{kLeft, kLeft}, {kRight, kRight}}},
                    // The panel takes its strip off the left monitor only.
                    LayoutCase{"PanelOnTheSmallerOne",
                               true,
                               true,
                               {{kLeft, TRect{0, 0, 1366, 724}}, {kRight, kRight}}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(FlyMonitorsTest, CockroachOnAMonitorThatGoesComesBackWithinASecond) {
  SetMonitors(false);
  fly::SetWalkOnAllMonitors(true);
  ExpectMonitors({{kRight, kRight}, {kLeft, kLeft}});
  FlyProbe* fly = StandingFly();
  fly->PlaceWalk(600, 300, 1, 5);
  fly->KeepOnWalkArea();  // in bounds on the left monitor: stays
  EXPECT_EQ(fly->X(), 600);

  Xrandr("--delmonitor L");
  EXPECT_TRUE(WaitUntil([&] { return fly->X() >= kRight.Left + Margin(*fly, fly::kOuterMargin); }, 1))
      << "the cockroach stayed at " << fly->X();
  EXPECT_TRUE(WaitUntil([&] { return StandsAtItsPlace(*fly); })) << "its window did not follow";

  // Back again: the cockroach may walk there, and stays where it is.
  const double x = fly->X();
  Xrandr(std::string("--setmonitor L ") + kLeftGeometry + " none");
  ExpectMonitors({{kRight, kRight}, {kLeft, kLeft}});
  EXPECT_EQ(fly->X(), x);
}

TEST_F(FlyMonitorsTest, CockroachesFollowThePrimaryMonitorWhenItChanges) {
  SetMonitors(false);
  ExpectMonitors({{kRight, kRight}, {kLeft, kLeft}});
  FlyProbe* fly = StandingFly();
  EXPECT_GE(fly->X(), kRight.Left);

  RemoveMonitors();
  SetMonitors(true);
  ExpectMonitors({{kLeft, kLeft}, {kRight, kRight}});
  EXPECT_TRUE(WaitUntil([&] { return fly->X() + Margin(*fly, fly::kInnerExtent) <= kLeft.Right; }, 1))
      << "the cockroach stayed at " << fly->X();
}

// A full-screen window on one monitor: the cockroaches on it give way to it, those on the other
// stay kept above; once it is full screen no more, those are kept above again too.
TEST_F(FlyMonitorsTest, OnlyCockroachesOnTheFullScreenWindowsMonitorGiveWayToIt) {
  SetMonitors(true);
  ExpectMonitors({{kLeft, kLeft}, {kRight, kRight}});
  FlyProbe* onLeft = StandingFly();
  FlyProbe* onRight = StandingFly();
  onLeft->Form()->SetBounds(200, 200, onLeft->Form()->Width(), onLeft->Form()->Height());
  onRight->Form()->SetBounds(kRight.Left + 400, 300, onRight->Form()->Width(), onRight->Form()->Height());
  const auto keptAs = [&](const FlyProbe& fly, const char* wanted, const char* unwanted) {
    const auto states = view.AtomNames(view.Property(XWindow(fly.Window()), "_NET_WM_STATE", XCB_ATOM_ATOM));
    return std::find(states.begin(), states.end(), wanted) != states.end() &&
           std::find(states.begin(), states.end(), unwanted) == states.end();
  };
  const auto above = [&](const FlyProbe& fly) { return keptAs(fly, "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_BELOW"); };
  const auto below = [&](const FlyProbe& fly) { return keptAs(fly, "_NET_WM_STATE_BELOW", "_NET_WM_STATE_ABOVE"); };

  const TestWindow fullScreen(view, view.MakeFullScreenWindow(0x202020, kRight.Left + 100, 100));
  ASSERT_TRUE(view.Activate(fullScreen.Id)) << "the window manager did not activate the full-screen window";
  ASSERT_TRUE(WaitUntil([&] {
    int left = 0, top = 0, width = 0, height = 0;
    view.Geometry(fullScreen.Id, left, top, width, height);
    return TRect{left, top, left + width, top + height} == kRight;
  })) << "the window is not full screen on the right monitor";
  EXPECT_TRUE(WaitUntil([&] { return below(*onRight); })) << "the cockroach under the full-screen window";
  EXPECT_TRUE(above(*onLeft)) << "the cockroach on the other monitor";

  view.SetWindowState(fullScreen.Id, {"_NET_WM_STATE_FULLSCREEN"}, false);
  EXPECT_TRUE(WaitUntil([&] { return above(*onRight); })) << "the cockroach once the window left full screen";
  EXPECT_TRUE(above(*onLeft));
}

}  // namespace
}  // namespace desktop_test
