#pragma once
// Drives one cockroach's walk without a window system: a simulated clock and timer with the
// restart rules of a window timer, a scripted random source that also checks the order of
// the draws, work areas of given places, and a record of every frame drawn.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "fly/walk.h"

struct DrawnFrame {
  std::string name;
  int left;
  int top;
  int64_t time;
};

class WalkHarness : public fly::TFlyWalk {
 public:
  using TFlyWalk::FBaseHeading;
  using TFlyWalk::FFrameName;
  using TFlyWalk::FFrameNo;
  using TFlyWalk::FFreezeTicks;
  using TFlyWalk::FHeading;
  using TFlyWalk::FPixelsPerInch;
  using TFlyWalk::FStepsLeft;
  using TFlyWalk::FX;
  using TFlyWalk::FY;

  // A new cockroach as its first show leaves it, before the first plan.
  WalkHarness(std::string sizeSuffix, uint32_t walkInterval, double x, double y) {
    FSizeSuffix = std::move(sizeSuffix);
    FWalkInterval = walkInterval;
    FFrameNo = 1;
    FFrameName = "1_1" + FSizeSuffix;
    FX = x;
    FY = y;
  }

  // R(n) will next be drawn with this n and yield this value.
  void Script(int n, int value) { draws_.push_back({n, value}); }
  // Scripts one whole plan: fresh plans draw the base heading first.
  void ScriptPlan(bool fresh, int baseHeading, int steps, bool baseOrBefore, int pause) {
    if (fresh) Script(15, baseHeading - 1);
    Script(100, steps - 10);
    Script(2, baseOrBefore ? 1 : 0);
    if (pause <= 1000) {
      Script(10, 1);
      Script(1000, pause - 1);
    } else {
      Script(10, 0);
      Script(5000, pause - 1000);
    }
  }
  bool ScriptUsedUp() const { return draws_.empty(); }

  // Delivers the next timer message at the time it is due.
  void Tick() {
    ASSERT_TRUE(timerEnabled) << "tick requested while the timer is off";
    now = nextDue;
    nextDue = now + timerInterval;  // a window timer is periodic
    StepTimer();
  }
  void TickTimes(int count) {
    for (int i = 0; i < count; ++i) Tick();
  }
  void AdvanceTo(int64_t time) { now = time; }

  std::vector<TRect> workAreas{{0, 0, 1365, 738}};
  int workAreaReads = 0;

  int64_t now = 0;
  int64_t nextDue = 0;
  uint32_t timerInterval = 0;
  bool timerEnabled = false;
  int left = 0;
  int top = 0;
  std::vector<DrawnFrame> drawn;

 protected:
  void SetTimerInterval(uint32_t milliseconds) override {
    if (milliseconds == timerInterval) return;
    timerInterval = milliseconds;
    if (timerEnabled) nextDue = now + milliseconds;
  }
  void SetTimerEnabled(bool enabled) override {
    if (enabled == timerEnabled) return;
    timerEnabled = enabled;
    if (enabled) nextDue = now + timerInterval;
  }
  void SetWindowLeftTop(int newLeft, int newTop) override {
    left = newLeft;
    top = newTop;
  }
  fly::TWalkArea WalkArea() override {
    ++workAreaReads;
    return fly::TWalkArea(workAreas);
  }
  int Random(int n) override {
    if (draws_.empty()) {
      ADD_FAILURE() << "unscripted R(" << n << ")";
      return 0;
    }
    const auto [expectedN, value] = draws_.front();
    draws_.pop_front();
    EXPECT_EQ(n, expectedN) << "random numbers drawn out of order";
    return value;
  }
  void DrawFrame() override { drawn.push_back({FFrameName, left, top, now}); }

 private:
  struct Draw {
    int n;
    int value;
  };
  std::deque<Draw> draws_;
};
