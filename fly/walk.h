#pragma once
// How one cockroach walks: runs of steps in nearly one direction, pauses between runs, a
// fresh random heading after bumping into the edge of the work area, and a freeze while the
// mouse moves over it.
//
// The walk needs only a few things from its surroundings (its timer, its window position, the
// work areas it walks on, the random generator and the frame drawing). They are virtual so that the real
// cockroach binds them to its window and timer, and tests drive the walk tick by tick.

#include <cstdint>
#include <string>

#include "base/pixels_per_inch.h"
#include "fly/walk_area.h"

namespace fly {

// Margins of the bounds test, the same for both sizes: a window may stick out by 20 pixels
// at the left and top, and must keep 70 of its pixels inside at the right and bottom. These,
// the push and the steps are pixels of a 96-DPI screen; the walk scales them to its own.
inline constexpr double kOuterMargin = -20.0;
inline constexpr double kInnerExtent = 70.0;
// Push back into bounds per attempt; larger than the largest step (2.5), so it always wins.
inline constexpr double kBoundsPush = 3.0;
inline constexpr int kFreezeTicks = 200;

class TFlyWalk {
 public:
  virtual ~TFlyWalk() = default;

  // Plans the next run; a fresh plan draws a new base heading.
  void NewRun(bool fresh);
  // Stores the run and arms the timer with the pause (ms) before its first step.
  void StartRun(int steps, int heading, int pause);
  // One walking tick of the timer.
  void StepTimer();
  // A mouse movement over the window starts or renews a freeze.
  void FlyMouseMove();
  // The monitors or their work areas changed: a cockroach left where none of them shows it is
  // put on the nearest edge of the one that held most of it, and its window moves there.
  void KeepOnWalkArea();
  // The desktop changed, its resolution now `pixelsPerInch` (an output given another scale): at
  // a new one the cockroach stays where it was on the glass, its place scaled with the
  // resolution, and its frame is drawn again for it; then KeepOnWalkArea.
  void FollowDesktop(int pixelsPerInch);

 protected:
  virtual void SetTimerInterval(uint32_t milliseconds) = 0;
  virtual void SetTimerEnabled(bool enabled) = 0;
  virtual void SetWindowLeftTop(int left, int top) = 0;
  // The work areas, read afresh at every step so a moved taskbar or monitor counts at once.
  virtual TWalkArea WalkArea() = 0;
  // R(n): a uniform random integer in 0..n-1.
  virtual int Random(int n) = 0;
  virtual void DrawFrame() = 0;

  std::string FFrameName;
  int32_t FFrameNo = 0;
  double FX = 0;
  double FY = 0;
  int32_t FBaseHeading = 0;
  int32_t FStepsLeft = 0;
  int32_t FHeading = 0;
  int32_t FFreezeTicks = 0;
  uint32_t FWalkInterval = 0;
  std::string FSizeSuffix;
  // The screen's resolution. Steps, margins and pushes grow with it, as the frames do, so that
  // a cockroach covers the same distance on every screen.
  int32_t FPixelsPerInch = kStandardPixelsPerInch;

 private:
  // Screen pixels per pixel of a 96-DPI screen; exactly 1 there.
  double Scale() const;
  // The part of the window that must stay on the work area: all of it but the margins.
  TBox KeptBox() const;
  void PushBackIntoBounds(const TRect& home);
};

}  // namespace fly
