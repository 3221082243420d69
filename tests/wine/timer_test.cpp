/*
 * Checks when a TTimer ticks, by the real clock and with a pumped message queue. The parameterised
 * test makes one change to a running timer and tests whether the first tick still comes 400 ms
 * after the start or a full interval after the change. The other tests cover a timer that is off,
 * one with interval zero, and one deleted through its owner.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/timer.h"
#include "tests/wine/message_loop.h"

namespace {

using wine_test::NowMilliseconds;
using wine_test::PumpUntil;

// One change to a running timer (on, 400 ms) at 250 ms, and when its first tick must come,
// counted from the start. The windows leave room for the timer's granularity under load.
struct RestartCase {
  const char* name;
  void (*change)(TTimer&);
  // A change at 250 ms that restarts the countdown puts the tick near 250 + 400 = 650, hence 640
  // to 850; otherwise it stays near 400, hence 390 to 560. The two ranges do not overlap, so a
  // tick cannot satisfy both rules.
  uint32_t earliest;
  uint32_t latest;
};

class TimerRestartTest : public testing::TestWithParam<RestartCase> {};

TEST_P(TimerRestartTest, FirstTickComesWhenTheRulesSay) {
  TTimer timer(nullptr);
  std::optional<uint64_t> tickAt;
  timer.OnTimer = [&](TObject*) {
    // Keeps the first tick only; a later one must not overwrite the time.
    if (!tickAt) tickAt = NowMilliseconds();
  };
  timer.SetInterval(400);
  const uint64_t start = NowMilliseconds();
  // Messages are pumped while waiting, so a tick that comes too soon is delivered and caught by
  // the next check.
  PumpUntil([&] { return NowMilliseconds() - start >= 250; }, 1000);
  ASSERT_FALSE(tickAt) << "ticked before the change";
  GetParam().change(timer);
  PumpUntil([&] { return tickAt.has_value(); }, 1500);
  ASSERT_TRUE(tickAt) << "no tick";
  const uint64_t after = *tickAt - start;
  EXPECT_GE(after, GetParam().earliest);
  EXPECT_LE(after, GetParam().latest);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TimerRestartTest,
    testing::Values(RestartCase{"SameIntervalDoesNothing", [](TTimer& t) { t.SetInterval(400); }, 390, 560},
                    RestartCase{"NewIntervalRestartsTheCountdown", [](TTimer& t) { t.SetInterval(401); }, 640, 850},
                    RestartCase{"SwitchingOnWhileOnDoesNothing", [](TTimer& t) { t.SetEnabled(true); }, 390, 560},
                    RestartCase{"OffAndOnStartsAFreshCountdown",
                                [](TTimer& t) {
                                  t.SetEnabled(false);
                                  t.SetEnabled(true);
                                },
                                640, 850}),
    [](const testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

TEST(TimerTest, SwitchedOffItDoesNotTickAndAnIntervalOfZeroNeverTicks) {
  TTimer timer(nullptr);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  timer.SetInterval(50);
  timer.SetEnabled(false);
  // A new interval must not switch a disabled timer back on.
  timer.SetInterval(60);
  wine_test::PumpFor(300);
  EXPECT_EQ(ticks, 0);
  timer.SetInterval(0);
  timer.SetEnabled(true);
  wine_test::PumpFor(300);
  EXPECT_EQ(ticks, 0);
  // Enabled is still true here, so setting a nonzero interval is enough to start the ticks.
  timer.SetInterval(50);
  wine_test::PumpFor(300);
  EXPECT_GE(ticks, 2);
}

TEST(TimerTest, FreedWithItsOwnerAndThenTicksNoMore) {
  auto* owner = new TComponent(nullptr);
  auto* timer = new TTimer(owner);
  int ticks = 0;
  timer->OnTimer = [&](TObject*) { ++ticks; };
  timer->SetInterval(20);
  // Read before the delete, because the timer is destroyed along with its owner.
  const HWND window = timer->Handle();
  delete owner;
  EXPECT_FALSE(IsWindow(window));
  wine_test::PumpFor(200);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
