/*
 * Tests the cockroach's walk by driving WalkHarness: a test scripts the random draws, NewRun turns
 * them into a heading, a step count and a pause, and each Tick advances the simulated clock to the
 * next timer message and makes the walk act on it. The harness records frames, window places and
 * timer settings for the checks. Draws must be scripted before the call that uses them, and a
 * run's last step or a step out of bounds plans again within the same tick. Further tests cover
 * rounding, changes of monitors and resolution, and freezing under the mouse.
 */
#include <gtest/gtest.h>

#include "fly/heading_steps.h"
#include "fly/round.h"
#include "tests/unit/walk_harness.h"

namespace {

// ---- Planning a run ------------------------------------------------------------------------

struct PlanCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  bool fresh;
  // The base heading left by the run before; a fresh plan replaces it, any other keeps it.
  int previousBase;
  std::vector<std::pair<int, int>> draws;  // (n, value) in the order R(n) must be drawn
  int expectedBase;
  int expectedHeading;
  int expectedSteps;
  uint32_t expectedPause;
};

class PlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanTest, DrawsInOrderAndArmsTheTimerWithThePause) {
  const PlanCase& c = GetParam();
  WalkHarness fly("", 20, 600, 300);
  fly.FBaseHeading = c.previousBase;
  // The harness checks each n as it is drawn, so a changed order of draws fails even if the
  // results happen to agree.
  for (auto [n, value] : c.draws) fly.Script(n, value);

  fly.NewRun(c.fresh);

  // Catches a draw that was left out; one too many is reported by the harness itself.
  EXPECT_TRUE(fly.ScriptUsedUp());
  EXPECT_EQ(fly.FBaseHeading, c.expectedBase);
  EXPECT_EQ(fly.FHeading, c.expectedHeading);
  EXPECT_EQ(fly.FStepsLeft, c.expectedSteps);
  EXPECT_EQ(fly.timerInterval, c.expectedPause);
  EXPECT_TRUE(fly.timerEnabled);
}

// How draws become a plan: the base heading is R(15) + 1, so 6 gives 7, and the steps are R(100) +
// 10, so 99 gives 109. R(2) = 1 walks along the base, 0 takes the heading before it, with 15
// before 1. R(10) = 0 asks for a long pause of R(5000) + 1000, up to 5999; the other values used
// here give R(1000) + 1.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlanTest,
    testing::Values(
        PlanCase{"FreshDrawsBaseFirst", true, 9, {{15, 6}, {100, 0}, {2, 1}, {10, 5}, {1000, 0}}, 7, 7, 10, 1},
        PlanCase{"BaseOneAlternativeIsFifteen", false, 1, {{100, 99}, {2, 0}, {10, 1}, {1000, 999}}, 1, 15, 109, 1000},
        PlanCase{"BaseOneKept", false, 1, {{100, 5}, {2, 1}, {10, 1}, {1000, 499}}, 1, 1, 15, 500},
        PlanCase{"BaseFifteenNeverWrapsToOne", false, 15, {{100, 5}, {2, 1}, {10, 1}, {1000, 0}}, 15, 15, 15, 1},
        PlanCase{"HeadingBeforeTheBase", false, 9, {{100, 5}, {2, 0}, {10, 1}, {1000, 0}}, 9, 8, 15, 1},
        PlanCase{"LongPauseShortest", true, 3, {{15, 14}, {100, 5}, {2, 1}, {10, 0}, {5000, 0}}, 15, 15, 15, 1000},
        PlanCase{"LongPauseLongest", false, 4, {{100, 5}, {2, 1}, {10, 0}, {5000, 4999}}, 4, 4, 15, 5999}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// ---- Timing of runs and frames -------------------------------------------------------------

TEST(Walk, FirstStepEndsThePauseAndTheRestFollowAtTheWalkingInterval) {
  WalkHarness fly("", 30, 600, 300);
  fly.ScriptPlan(true, 4, 3, true, 500);
  fly.ScriptPlan(false, 4, 10, false, 700);  // drawn when the third step ends the run
  fly.NewRun(true);

  // The pause of 500 ends with the first step, and the next two follow 30 apart. The third uses up
  // the run and plans the next one at once.
  fly.TickTimes(3);

  ASSERT_EQ(fly.drawn.size(), 3u);
  EXPECT_EQ(fly.drawn[0].time, 500);
  EXPECT_EQ(fly.drawn[1].time, 530);
  EXPECT_EQ(fly.drawn[2].time, 560);
  EXPECT_TRUE(fly.ScriptUsedUp());
  // The timer already holds the new pause, so the next step comes at 560 + 700 = 1260.
  EXPECT_EQ(fly.timerInterval, 700u);
  fly.Tick();
  EXPECT_EQ(fly.now, 560 + 700);
  // The second plan keeps base 4 but was scripted to take the heading before it.
  EXPECT_EQ(fly.FHeading, 3);
}

TEST(Walk, RunOfNStepsDrawsNFramesThenPlansWithTheSameBase) {
  WalkHarness fly("sml", 10, 600, 300);
  fly.ScriptPlan(true, 4, 12, true, 250);
  fly.NewRun(true);
  fly.TickTimes(11);
  // Scripted only after eleven ticks, so a run that ended a step early would find no draws and
  // fail.
  fly.ScriptPlan(false, 4, 20, false, 800);  // drawn by the twelfth step
  fly.Tick();

  EXPECT_EQ(fly.drawn.size(), 12u);
  EXPECT_TRUE(fly.ScriptUsedUp());
  EXPECT_EQ(fly.FHeading, 3);
  EXPECT_EQ(fly.FStepsLeft, 20);
  EXPECT_EQ(fly.timerInterval, 800u);
  const int64_t lastStep = fly.now;
  fly.Tick();  // first step of the new run, one pause later
  EXPECT_EQ(fly.now, lastStep + 800);
  // Twelve frames went before and the numbers run from 1 to 10, so the 13th frame has number 3;
  // the heading is 3 too.
  EXPECT_EQ(fly.drawn.back().name, "3_3sml");  // frames run on: this is the 13th
}

TEST(Walk, FrameNumbersCycleAcrossRuns) {
  WalkHarness fly("sml", 20, 600, 300);
  fly.ScriptPlan(true, 3, 6, true, 100);
  fly.NewRun(true);
  // Each run has six steps, so its plan is scripted after five ticks and used by the sixth. The
  // frame number goes from 10 back to 1 in the middle of the second run, which shows that the
  // count follows the frames and not the runs.
  fly.TickTimes(5);
  fly.ScriptPlan(false, 3, 6, true, 100);
  fly.TickTimes(6);
  fly.ScriptPlan(false, 3, 6, true, 100);
  fly.Tick();

  std::vector<std::string> names;
  for (const DrawnFrame& f : fly.drawn) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"3_1sml", "3_2sml", "3_3sml", "3_4sml", "3_5sml", "3_6sml",
                                             "3_7sml", "3_8sml", "3_9sml", "3_10sml", "3_1sml", "3_2sml"}));
}

TEST(Walk, NewCockroachKeepsItsFirstFrameUntilThePauseEnds) {
  WalkHarness fly("", 20, 682, 384);
  fly.ScriptPlan(true, 9, 10, true, 1500);
  fly.NewRun(true);
  // Planning changes the heading but not the picture: heading 9 first shows when the pause ends,
  // and it starts with frame number 1.
  EXPECT_EQ(fly.FFrameName, "1_1");
  EXPECT_TRUE(fly.drawn.empty());

  fly.Tick();
  ASSERT_EQ(fly.drawn.size(), 1u);
  EXPECT_EQ(fly.drawn[0].name, "9_1");
  EXPECT_EQ(fly.drawn[0].time, 1500);
}

// The window shows the position before the tick's move, so it trails the walk by one step.
TEST(Walk, WindowTrailsTheWalkingPositionByOneStep) {
  WalkHarness fly("", 20, 600, 300);
  fly.ScriptPlan(true, 1, 50, true, 1);
  fly.NewRun(true);
  fly.TickTimes(3);

  // Three moves have been made, while the third frame was placed after two. Adding 2.2 repeatedly
  // is not exact in binary, hence the comparison that allows for rounding.
  EXPECT_DOUBLE_EQ(fly.FX, 600 + 3 * 2.2);
  EXPECT_DOUBLE_EQ(fly.FY, 300 + 3 * 0.1);
  EXPECT_EQ(fly.drawn[0].left, 600);
  EXPECT_EQ(fly.drawn[1].left, 602);  // 602.2
  EXPECT_EQ(fly.drawn[2].left, 604);  // 604.4
  EXPECT_EQ(fly.drawn[2].top, 300);   // 300.2
}

TEST(Walk, HeadingTwelveKeepsFXExactly) {
  WalkHarness fly("", 10, 600.7, 600);
  // 109 steps is the longest run, so the 100 ticks below need no second plan.
  fly.ScriptPlan(true, 12, 109, true, 1);
  fly.NewRun(true);
  fly.TickTimes(100);
  // Compared exactly, because a sideways step of 0.0 must leave every bit of 600.7 alone, even
  // after 100 additions.
  EXPECT_EQ(fly.FX, 600.7);
  EXPECT_DOUBLE_EQ(fly.FY, 400);
  EXPECT_EQ(fly.drawn.size(), 100u);
}

struct HeadingCase {
  int heading;
  double dx;
  double dy;
};

class HeadingStepTest : public testing::TestWithParam<HeadingCase> {};

// Each heading's move per tick, as a walk of two steps makes it from a known position.
TEST_P(HeadingStepTest, EachTickMovesByTheHeadingsStep) {
  const HeadingCase& c = GetParam();
  WalkHarness fly("sml", 20, 600, 300);
  // With 50 steps the run cannot end within the two ticks, so no further plan is needed.
  fly.ScriptPlan(true, c.heading, 50, true, 1);
  fly.NewRun(true);
  fly.TickTimes(2);
  EXPECT_EQ(fly.FHeading, c.heading);
  EXPECT_DOUBLE_EQ(fly.FX, 600 + 2 * c.dx);
  EXPECT_DOUBLE_EQ(fly.FY, 300 + 2 * c.dy);
}

// Positive dy is down the screen. The headings go round clockwise from nearly right (1) through
// down (4) and left (8) to straight up (12); the steps differ in length and are not mirror images
// of each other.
INSTANTIATE_TEST_SUITE_P(AllFifteen, HeadingStepTest,
                         testing::Values(HeadingCase{1, +2.2, +0.1}, HeadingCase{2, +1.5, +1.0},
                                         HeadingCase{3, +1.0, +1.5}, HeadingCase{4, +0.3, +2.0},
                                         HeadingCase{5, -0.4, +1.7}, HeadingCase{6, -1.2, +1.5},
                                         HeadingCase{7, -2.0, +1.0}, HeadingCase{8, -2.5, +0.1},
                                         HeadingCase{9, -2.0, -0.7}, HeadingCase{10, -1.5, -1.5},
                                         HeadingCase{11, -1.0, -2.0}, HeadingCase{12, 0.0, -2.0},
                                         HeadingCase{13, +1.0, -2.0}, HeadingCase{14, +1.5, -1.5},
                                         HeadingCase{15, +2.0, -0.8}),
                         [](const testing::TestParamInfo<HeadingCase>& info) {
                           return "Heading" + std::to_string(info.param.heading);
                         });

struct RoundCase {
  double value;
  int expected;
};

class RoundTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(fly::RoundHalfEven(GetParam().value), GetParam().expected);
}

// A half goes to the even neighbour on both sides of zero: 682.5 gives 682, 683.5 gives 684 and
// -2.5 gives -2. Values just off a half go to the nearer number.
INSTANTIATE_TEST_SUITE_P(Rounding, RoundTest,
                         testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2},
                                         RoundCase{682.5, 682}, RoundCase{683.5, 684}, RoundCase{-0.5, 0},
                                         RoundCase{-1.5, -2}, RoundCase{-2.5, -2}, RoundCase{2.4999, 2},
                                         RoundCase{2.5001, 3}, RoundCase{-19.6, -20}));

// The first frame is placed at the starting position, before the move, so 2.5 and -0.5 themselves
// are rounded: to 2 and 0, not to 3 and -1.
TEST(Walk, WindowPlacementRoundsHalvesToEven) {
  WalkHarness fly("", 20, 2.5, -0.5);
  fly.ScriptPlan(true, 12, 10, true, 1);
  fly.NewRun(true);
  fly.Tick();
  EXPECT_EQ(fly.drawn[0].left, 2);
  EXPECT_EQ(fly.drawn[0].top, 0);
}

// ---- Bounds ----------------------------------------------------------------------------------

struct BoundsCase {
  const char* name;
  int heading;
  double x, y;  // walking position before the tick
  bool inBounds;
  double expectedX, expectedY;  // after the tick, pushes included
};

class BoundsTest : public testing::TestWithParam<BoundsCase> {};

// A step that lands exactly on the limit is still in bounds: -17.5 - 2.5 = -20 is drawn. From
// -17.6 the step ends at -20.1, is pushed back by 3 to -17.1, and nothing is drawn. The axes are
// handled separately, so a step out at a corner is pushed on both.
TEST_P(BoundsTest, StepIsDrawnOrPushedBack) {
  const BoundsCase& c = GetParam();
  WalkHarness fly("", 20, c.x, c.y);
  fly.workAreas = {{0, 0, 1000, 700}};
  fly.ScriptPlan(true, c.heading, 40, true, 1);
  fly.NewRun(true);
  // Only a step out of bounds plans again at once. In the other cases this script would remain and
  // ScriptUsedUp would fail.
  if (!c.inBounds) fly.ScriptPlan(true, 5, 30, true, 900);
  // Cleared here so that only reads made by the tick are counted; a tick must make do with one,
  // even when it pushes back.
  fly.workAreaReads = 0;

  fly.Tick();

  EXPECT_NEAR(fly.FX, c.expectedX, 1e-9);
  EXPECT_NEAR(fly.FY, c.expectedY, 1e-9);
  EXPECT_EQ(fly.workAreaReads, 1);
  EXPECT_TRUE(fly.ScriptUsedUp());
  if (c.inBounds) {
    EXPECT_EQ(fly.drawn.size(), 1u);
    // The drawn step is taken from the 40 that were planned.
    EXPECT_EQ(fly.FStepsLeft, 39);
  } else {
    // Nothing drawn, the run's count untouched, and a fresh plan pausing before it walks.
    EXPECT_TRUE(fly.drawn.empty());
    EXPECT_EQ(fly.FHeading, 5);
    EXPECT_EQ(fly.FStepsLeft, 30);
    EXPECT_EQ(fly.timerInterval, 900u);
  }
}

// Work area 1000 x 700: in bounds while -20 <= FX <= 930 and -20 <= FY <= 630.
INSTANTIATE_TEST_SUITE_P(
    Edges, BoundsTest,
    testing::Values(
        BoundsCase{"LeftOnTheMargin", 8, -17.5, 300, true, -20, 300.1},
        BoundsCase{"LeftJustOut", 8, -17.6, 300, false, -20.1 + 3, 300.1},
        BoundsCase{"TopOnTheMargin", 12, 300, -18, true, 300, -20},
        BoundsCase{"TopJustOut", 12, 300, -18.1, false, 300, -20.1 + 3},
        BoundsCase{"RightOnTheMargin", 1, 927.8, 300, true, 930, 300.1},
        BoundsCase{"RightJustOut", 1, 927.9, 300, false, 930.1 - 3, 300.1},
        BoundsCase{"BottomOnTheMargin", 12, 300, 632, true, 300, 630},
        BoundsCase{"BottomJustOut", 4, 300, 628.1, false, 300.3, 630.1 - 3},
        BoundsCase{"TopLeftCornerBothPushes", 10, -19, -19, false, -20.5 + 3, -20.5 + 3},
        BoundsCase{"BottomRightCornerBothPushes", 2, 929, 629.5, false, 930.5 - 3, 630.5 - 3}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

TEST(Walk, WorkAreaIsReadAtEveryTick) {
  // Two steps of 2.2 lead to 504.4 and are drawn. The third reaches 506.6, past the new limit of
  // 575 - 70 = 505, so it is pushed back and the walk plans again.
  WalkHarness fly("", 20, 500, 300);
  fly.ScriptPlan(true, 1, 50, true, 1);
  fly.NewRun(true);
  fly.TickTimes(2);
  fly.workAreas = {{0, 0, 575, 738}};  // the taskbar moved: 506.6 + 70 no longer fits
  fly.ScriptPlan(true, 8, 20, true, 300);
  fly.Tick();
  EXPECT_EQ(fly.drawn.size(), 2u);
  EXPECT_EQ(fly.FHeading, 8);
}

TEST(Walk, LeftEdgeAttemptsAlwaysGainGround) {
  // Heading 8 moves 2.5 to the left and the push is 3 to the right, so each failed attempt gains
  // 0.5. If the push were no larger than the step, the cockroach could stay stuck at the edge.
  WalkHarness fly("", 20, -19, 300);
  fly.ScriptPlan(true, 8, 40, true, 1);
  fly.NewRun(true);
  // Even when every fresh heading points left again, each attempt ends half a pixel further in
  // (-18.5, -18, -17.5), until a step lands on the margin itself and is drawn.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const double before = fly.FX;
    // Each attempt uses up one fresh plan, and the last one scripted here serves the tick after
    // the loop, from -17.5 to exactly -20.
    fly.ScriptPlan(true, 8, 40, true, 1);
    fly.Tick();
    EXPECT_NEAR(fly.FX - before, 0.5, 1e-9);
  }
  EXPECT_TRUE(fly.drawn.empty());
  fly.Tick();
  EXPECT_EQ(fly.drawn.size(), 1u);
  EXPECT_NEAR(fly.FX, -20, 1e-9);
}

// ---- Several monitors ------------------------------------------------------------------------

// A 1366x768 monitor with a 1920x1080 one on its right, tops aligned.
const std::vector<TRect> kTwoMonitors{{0, 0, 1366, 768}, {1366, 0, 3286, 1080}};

TEST(Walk, CrossesWhereTwoMonitorsTouch) {
  WalkHarness fly("", 20, 1280, 300);
  fly.workAreas = kTwoMonitors;
  fly.ScriptPlan(true, 1, 60, true, 1);
  fly.NewRun(true);
  fly.TickTimes(50);  // 2.2 a step: from 1280 to 1390, across the seam at 1366 - 70
  // Every step was drawn, so none was pushed back. On the left monitor alone the walk would have
  // to stop at 1366 - 70 = 1296.
  EXPECT_EQ(fly.drawn.size(), 50u);
  // The area that must stay on the monitors begins 20 pixels right of FX, so by now it lies wholly
  // on the right monitor.
  EXPECT_GT(fly.FX + 20, 1366);
}

TEST(Walk, IsPushedBackIntoItsOwnMonitorBesideTheDeadStrip) {
  // Walking left along y 900 on the large monitor: the small one ends at 768, so the seam is an
  // edge there, and the push is measured from the large monitor's left, not from 0.
  WalkHarness fly("", 20, 1346.5, 900);
  fly.workAreas = kTwoMonitors;
  fly.ScriptPlan(true, 8, 40, true, 1);
  fly.NewRun(true);
  // Scripted after NewRun has used the first plan; this one is for the step out of bounds.
  fly.ScriptPlan(true, 5, 30, true, 900);
  fly.Tick();
  EXPECT_TRUE(fly.drawn.empty());
  // The step ends at 1344, where the part that must stay visible begins at 1364, two pixels left
  // of the seam. The push of 3 brings it to 1367, back on the large monitor.
  EXPECT_NEAR(fly.FX, 1346.5 - 2.5 + 3, 1e-9);
}

struct KeepCase {
  const char* name;
  std::vector<TRect> areas;  // after the change
  double x, y;               // the walking position before it
  double expectedX, expectedY;
  bool moved;
};

class KeepOnWalkAreaTest : public testing::TestWithParam<KeepCase> {};

TEST_P(KeepOnWalkAreaTest, CockroachWhosePlaceWentIsPutBack) {
  const KeepCase& c = GetParam();
  WalkHarness fly("", 20, c.x, c.y);
  // A place the cases never expect, so that any placing of the window shows, and -1 afterwards
  // proves that there was none.
  fly.left = -1;
  fly.top = -1;
  fly.workAreas = c.areas;
  // Called without a plan or a tick: the correction must work on a standing cockroach and draw no
  // frame.
  fly.KeepOnWalkArea();
  EXPECT_NEAR(fly.FX, c.expectedX, 1e-9);
  EXPECT_NEAR(fly.FY, c.expectedY, 1e-9);
  if (c.moved) {
    // The cast drops no fraction, because the expected positions of the moved cases are whole
    // numbers.
    EXPECT_EQ(fly.left, static_cast<int>(c.expectedX));
    EXPECT_EQ(fly.top, static_cast<int>(c.expectedY));
  } else {
    EXPECT_EQ(fly.left, -1) << "a cockroach in bounds was moved";
  }
  EXPECT_TRUE(fly.drawn.empty());
}

// A lost place goes to the nearest one in bounds: with only the left monitor that is at most 1366
// - 70 = 1296 and 768 - 70 = 698, with only the right one at least 1366 - 20 = 1346. An axis that
// still fits keeps its value. On a 40 pixel monitor the upper limit, -30, lies below the lower
// one, -20, and the lower one wins.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeepOnWalkAreaTest,
    testing::Values(
        KeepCase{"RightMonitorRemoved", {{0, 0, 1366, 768}}, 2500, 900, 1296, 698, true},
        KeepCase{"LeftMonitorRemoved", {{1366, 0, 3286, 1080}}, 400, 300, 1346, 300, true},
        KeepCase{"StillOnItsMonitor", kTwoMonitors, 2500, 900, 2500, 900, false},
        KeepCase{"OnTheSeamStaysThere", kTwoMonitors, 1320, 300, 1320, 300, false},
        KeepCase{"PanelNowCoversIt", {{0, 0, 1366, 724}}, 600, 700, 600, 654, true},
        KeepCase{"MonitorSmallerThanTheCockroach", {{0, 0, 40, 40}}, 600, 700, -20, -20, true}),
    [](const testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

// The output's scale changes under a standing cockroach: 200 % to 150 %, and back.
TEST(FollowDesktopTest, ANewResolutionKeepsThePlaceOnTheGlassAndRedrawsTheFrame) {
  WalkHarness fly("", 20, 1000, 500);
  // Set by hand before the change; going from 192 to 144 multiplies the position by 0.75, so 1000,
  // 500 becomes 750, 375.
  fly.FPixelsPerInch = 192;
  fly.workAreas = {{0, 0, 2048, 1152}};
  fly.FollowDesktop(144);
  EXPECT_EQ(fly.FPixelsPerInch, 144);
  EXPECT_NEAR(fly.FX, 750, 1e-9);
  EXPECT_NEAR(fly.FY, 375, 1e-9);
  EXPECT_EQ(fly.left, 750);
  EXPECT_EQ(fly.top, 375);
  EXPECT_EQ(fly.drawn.size(), 1u) << "the frame was not drawn for the new resolution";

  fly.FollowDesktop(144);
  EXPECT_EQ(fly.drawn.size(), 1u) << "the same resolution drew the frame again";
  // A place the smaller screen no longer holds is put back on it, at the new margins.
  fly.FX = 1500;
  // The resolution stays the same in the call below, yet the place is still checked against the
  // new area. The right-hand margin grows by 144 / 96 = 1.5.
  fly.workAreas = {{0, 0, 1536, 864}};
  fly.FollowDesktop(144);
  EXPECT_NEAR(fly.FX, 1536 - fly::kInnerExtent * 1.5, 1e-9);
}

// ---- High-DPI screens ----------------------------------------------------------------------

// On a screen of more pixels per inch, steps, margins and pushes grow by pixels per inch / 96,
// so the cockroach covers the same distance on the glass in the same time.
struct ScaledStepCase {
  int pixelsPerInch;
  int heading;
  double dx, dy;  // expected move per tick
};

class ScaledStepTest : public testing::TestWithParam<ScaledStepCase> {};

TEST_P(ScaledStepTest, EachTickMovesByTheScaledStep) {
  const ScaledStepCase& c = GetParam();
  WalkHarness fly("", 20, 600, 300);
  // Set before the plan and the ticks, so that both steps are made at this scale.
  fly.FPixelsPerInch = c.pixelsPerInch;
  fly.ScriptPlan(true, c.heading, 50, true, 1);
  fly.NewRun(true);
  fly.TickTimes(2);
  EXPECT_NEAR(fly.FX, 600 + 2 * c.dx, 1e-9);
  EXPECT_NEAR(fly.FY, 300 + 2 * c.dy, 1e-9);
  EXPECT_EQ(fly.drawn.size(), 2u);
}

// The factor is 1.5 at 144 and 2 at 192: heading 1 moves 2.2 * 1.5 = 3.3 across and 0.1 * 1.5 =
// 0.15 down, heading 8 at 192 moves -2.5 * 2 = -5.
INSTANTIATE_TEST_SUITE_P(
    HighDpi, ScaledStepTest,
    testing::Values(ScaledStepCase{144, 1, 3.3, 0.15}, ScaledStepCase{144, 5, -0.6, 2.55},
                    ScaledStepCase{144, 8, -3.75, 0.15}, ScaledStepCase{192, 4, 0.6, 4.0},
                    ScaledStepCase{192, 8, -5.0, 0.2}, ScaledStepCase{192, 12, 0.0, -4.0},
                    ScaledStepCase{192, 15, 4.0, -1.6}),
    [](const testing::TestParamInfo<ScaledStepCase>& info) {
      return std::to_string(info.param.pixelsPerInch) + "DpiHeading" + std::to_string(info.param.heading);
    });

struct ScaledBoundsCase {
  const char* name;
  int pixelsPerInch;
  int heading;
  double x, y;  // walking position before the tick
  bool inBounds;
  double expectedX, expectedY;  // after the tick, pushes included
};

class ScaledBoundsTest : public testing::TestWithParam<ScaledBoundsCase> {};

// Step, margin and push must all use the same scale. At 144, heading 8 moves 3.75 to the left:
// from -26.25 it lands on the margin of -30 and is drawn, from -26.5 it reaches -30.25 and the
// push of 4.5 brings it to -25.75.
TEST_P(ScaledBoundsTest, StepIsDrawnOrPushedBackByTheScaledPush) {
  const ScaledBoundsCase& c = GetParam();
  WalkHarness fly("", 20, c.x, c.y);
  fly.FPixelsPerInch = c.pixelsPerInch;
  fly.workAreas = {{0, 0, 1000, 700}};
  fly.ScriptPlan(true, c.heading, 40, true, 1);
  fly.NewRun(true);
  // As in the unscaled test, only a step out of bounds uses a second plan.
  if (!c.inBounds) fly.ScriptPlan(true, 5, 30, true, 900);

  fly.Tick();

  EXPECT_NEAR(fly.FX, c.expectedX, 1e-9);
  EXPECT_NEAR(fly.FY, c.expectedY, 1e-9);
  EXPECT_TRUE(fly.ScriptUsedUp());
  EXPECT_EQ(fly.drawn.size(), c.inBounds ? 1u : 0u);
}

// Work area 1000 x 700. At 144 DPI in bounds while -30 <= FX <= 895 and -30 <= FY <= 595, and
// a step out is pushed back by 4.5; at 192 DPI -40 <= FX <= 860, -40 <= FY <= 560, push 6.
INSTANTIATE_TEST_SUITE_P(
    HighDpi, ScaledBoundsTest,
    testing::Values(
        ScaledBoundsCase{"Left144OnTheMargin", 144, 8, -26.25, 300, true, -30, 300.15},
        ScaledBoundsCase{"Left144JustOut", 144, 8, -26.5, 300, false, -30.25 + 4.5, 300.15},
        ScaledBoundsCase{"Right144OnTheMargin", 144, 14, 892.75, 300, true, 895, 297.75},
        ScaledBoundsCase{"Right144JustOut", 144, 14, 893, 300, false, 895.25 - 4.5, 297.75},
        ScaledBoundsCase{"Bottom144OnTheMargin", 144, 4, 300, 592, true, 300.45, 595},
        ScaledBoundsCase{"Bottom144JustOut", 144, 4, 300, 592.5, false, 300.45, 595.5 - 4.5},
        ScaledBoundsCase{"Left192OnTheMargin", 192, 8, -35, 300, true, -40, 300.2},
        ScaledBoundsCase{"Left192JustOut", 192, 8, -35.5, 300, false, -40.5 + 6, 300.2},
        ScaledBoundsCase{"Top192OnTheMargin", 192, 12, 300, -36, true, 300, -40},
        ScaledBoundsCase{"Top192JustOut", 192, 12, 300, -36.5, false, 300, -40.5 + 6},
        ScaledBoundsCase{"Right192OnTheMargin", 192, 14, 857, 300, true, 860, 297},
        ScaledBoundsCase{"Right192JustOut", 192, 14, 857.5, 300, false, 860.5 - 6, 297},
        ScaledBoundsCase{"TopLeftCorner192BothPushes", 192, 10, -38, -38, false, -41 + 6, -41 + 6}),
    [](const testing::TestParamInfo<ScaledBoundsCase>& info) { return std::string(info.param.name); });

// ---- Freeze ----------------------------------------------------------------------------------

TEST(Walk, FreezeLastsTwoHundredWalkingIntervalsAfterTheLastMove) {
  WalkHarness fly("", 20, 600, 300);
  fly.ScriptPlan(true, 1, 50, true, 1);
  fly.NewRun(true);
  // Draws frames 1 to 5, which leaves 45 steps of the run for after the freeze.
  fly.TickTimes(5);
  const int leftBefore = fly.left;
  const double xBefore = fly.FX;
  const std::string frameBefore = fly.FFrameName;
  fly.FlyMouseMove();
  // Leaves 50 of the 200 frozen ticks. The second move sets the count back to 200 and does not add
  // to it, so exactly 200 more ticks pass without a frame.
  fly.TickTimes(150);
  fly.FlyMouseMove();  // renews the count, whatever is left
  fly.TickTimes(200);

  EXPECT_EQ(fly.drawn.size(), 5u);
  EXPECT_EQ(fly.left, leftBefore);
  EXPECT_EQ(fly.FX, xBefore);
  EXPECT_EQ(fly.FFrameName, frameBefore);
  const int64_t lastFrozen = fly.now;
  fly.Tick();
  ASSERT_EQ(fly.drawn.size(), 6u);
  // The walk goes on one ordinary interval after the last frozen tick, with the next frame number
  // and no new pause.
  EXPECT_EQ(fly.drawn.back().time, lastFrozen + 20);
  EXPECT_EQ(fly.drawn.back().name, "1_6");
}

TEST(Walk, FreezeDuringAPauseBeginsWithTheTickThatEndsIt) {
  WalkHarness fly("", 30, 600, 300);
  fly.ScriptPlan(true, 6, 50, true, 800);
  fly.NewRun(true);
  // Moves the clock into the pause without a timer message; the tick due at 800 stays due.
  fly.AdvanceTo(100);
  fly.FlyMouseMove();

  fly.Tick();
  EXPECT_EQ(fly.now, 800);  // the pause is neither shortened nor lengthened
  // The tick that ends the pause is itself the first of the 200 frozen ones, and it already sets
  // the timer to the walking interval.
  EXPECT_EQ(fly.FFreezeTicks, 199);
  EXPECT_EQ(fly.timerInterval, 30u);
  fly.TickTimes(199);
  EXPECT_TRUE(fly.drawn.empty());
  fly.Tick();
  ASSERT_EQ(fly.drawn.size(), 1u);
  // The frozen ticks run from 800 to 800 + 199 * 30 = 6770, and the first step follows one
  // interval later, at 6800.
  EXPECT_EQ(fly.drawn[0].time, 800 + 200 * 30);
}

}  // namespace
