#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/timer.h"
#include "platform/win32/timer_native.h"
#include "tests/windows/message_loop.h"

namespace {

using wine_test::NowMilliseconds;
using wine_test::PumpUntil;

// One change to a running timer (on, 400 ms) made at least 150 ms after it was armed. The
// rules are checked by order and by lower bounds only, which a stalled machine cannot break:
// a restarted countdown ticks no sooner than a full interval after the change; one left alone
// ticks before a reference timer of 300 ms armed at the change.
struct RestartCase {
  const char* name;
  void (*change)(TTimer&);
  bool restarts;
};

class TimerRestartTest : public testing::TestWithParam<RestartCase> {};

TEST_P(TimerRestartTest, FirstTickComesWhenTheRulesSay) {
  constexpr uint64_t kGranularity = 10;  // the system's timers may come this much early
  TTimer timer(nullptr);
  std::optional<uint64_t> tickAt;
  bool referenceFirst = false;
  timer.OnTimer = [&](TObject*) {
    if (!tickAt) tickAt = NowMilliseconds();
  };
  timer.SetInterval(400);
  const uint64_t start = NowMilliseconds();
  Sleep(150);  // no message is handled meanwhile, so no tick can come before the change
  const uint64_t changedAt = NowMilliseconds();
  GetParam().change(timer);
  TTimer reference(nullptr);
  reference.OnTimer = [&](TObject*) {
    if (!tickAt) referenceFirst = true;
  };
  reference.SetInterval(300);

  ASSERT_TRUE(PumpUntil([&] { return tickAt.has_value(); }, 10000)) << "no tick";
  EXPECT_GE(*tickAt - start + kGranularity, 400u) << "ticked before its interval";
  if (GetParam().restarts) {
    EXPECT_GE(*tickAt - changedAt + kGranularity, 400u) << "the countdown did not start again at the change";
  } else {
    EXPECT_FALSE(referenceFirst) << "the countdown started again at the change";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TimerRestartTest,
    testing::Values(RestartCase{"SameIntervalDoesNothing", [](TTimer& t) { t.SetInterval(400); }, false},
                    RestartCase{"NewIntervalRestartsTheCountdown", [](TTimer& t) { t.SetInterval(401); }, true},
                    RestartCase{"SwitchingOnWhileOnDoesNothing", [](TTimer& t) { t.SetEnabled(true); }, false},
                    RestartCase{"OffAndOnStartsAFreshCountdown",
                                [](TTimer& t) {
                                  t.SetEnabled(false);
                                  t.SetEnabled(true);
                                },
                                true}),
    [](const testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

TEST(TimerTest, SwitchedOffItDoesNotTickAndAnIntervalOfZeroNeverTicks) {
  TTimer timer(nullptr);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  timer.SetInterval(50);
  timer.SetEnabled(false);
  timer.SetInterval(60);
  wine_test::PumpFor(300);
  EXPECT_EQ(ticks, 0);
  timer.SetInterval(0);
  timer.SetEnabled(true);
  wine_test::PumpFor(300);
  EXPECT_EQ(ticks, 0);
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
  const HWND window = timer->Native().Handle;
  delete owner;
  EXPECT_FALSE(IsWindow(window));
  wine_test::PumpFor(200);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
