#pragma once
// The cockroach probe, and an application object for one test.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "fly/round.h"
#include "platform/application.h"
#include "platform/win32/native_window.h"
#include "tests/fly_probe.h"

namespace wine_test {

using FlyProbe = fly_test::FlyProbe;

// An application object titled as the program is, for one test. The mouse pointer is put in a
// corner, away from where cockroaches appear, so that none freezes under it.
class ApplicationTest : public testing::Test {
 protected:
  ApplicationTest() {
    SetCursorPos(0, 0);
    application.SetTitle("Buzzwhirl");
  }
  TApplication application;
};

// More steps left than any plan gives: a step that is drawn leaves one fewer, a push back into
// bounds starts a new plan with fewer.
inline constexpr int kStepsBeyondAnyPlan = 1000;

// One tick of `fly` placed at x, y walking `heading`, its own timer off. The window goes to the
// place before the move: the walk trails the window by a step.
inline void StepOnceFrom(FlyProbe& fly, double x, double y, int heading) {
  fly.Timer()->SetEnabled(false);
  fly.PlaceWalk(x, y, heading, kStepsBeyondAnyPlan);
  fly.Tick();
  RECT bounds;
  GetWindowRect(WindowHandle(fly.Window()), &bounds);
  EXPECT_EQ(bounds.left, fly::RoundHalfEven(x));
  EXPECT_EQ(bounds.top, fly::RoundHalfEven(y));
}

}  // namespace wine_test
