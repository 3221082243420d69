#include "fly/walk.h"

#include <algorithm>

#include "fly/frame_name.h"
#include "fly/heading_steps.h"
#include "fly/round.h"

namespace fly {

void TFlyWalk::NewRun(bool fresh) {
  // The draws happen in this order on purpose: base heading, steps, turn, pause kind, pause.
  if (fresh) FBaseHeading = Random(kHeadingCount) + 1;
  const int steps = Random(100) + 10;
  int heading = FBaseHeading + Random(2) - 1;
  if (heading > kHeadingCount) heading -= kHeadingCount;
  if (heading < 1) heading += kHeadingCount;
  const bool shortPause = Random(10) != 0;
  const int pause = shortPause ? Random(1000) + 1 : Random(5000) + 1000;
  StartRun(steps, heading, pause);
}

void TFlyWalk::StartRun(int steps, int heading, int pause) {
  FStepsLeft = steps;
  FHeading = heading;
  SetTimerInterval(static_cast<uint32_t>(pause));
  SetTimerEnabled(true);
}

void TFlyWalk::StepTimer() {
  // A pause lasts one timer period; every tick after it comes at the walking interval.
  SetTimerInterval(FWalkInterval);
  if (FFreezeTicks > 0) {
    --FFreezeTicks;
    return;
  }
  FFrameName = FrameName(FHeading, FFrameNo, FSizeSuffix);
  if (++FFrameNo > kFramesPerCycle) FFrameNo = 1;

  // The window goes to the position before this tick's move, so it trails the walk by a step.
  SetWindowLeftTop(RoundHalfEven(FX), RoundHalfEven(FY));
  const HeadingStep& step = HeadingSteps[FHeading - 1];
  FX += step.dx * Scale();
  FY += step.dy * Scale();

  const TWalkArea area = WalkArea();
  const TBox kept = KeptBox();
  if (area.Covers(kept)) {
    DrawFrame();
    if (--FStepsLeft < 1) {
      SetTimerEnabled(false);
      NewRun(false);
    }
  } else {
    PushBackIntoBounds(area.Home(kept));
    SetTimerEnabled(false);
    NewRun(true);
  }
}

void TFlyWalk::FlyMouseMove() { FFreezeTicks = kFreezeTicks; }

double TFlyWalk::Scale() const { return static_cast<double>(FPixelsPerInch) / kStandardPixelsPerInch; }

void TFlyWalk::KeepOnWalkArea() {
  const TWalkArea area = WalkArea();
  const TBox kept = KeptBox();
  if (area.Covers(kept)) return;
  const TRect home = area.Home(kept);
  const double outerMargin = kOuterMargin * Scale();
  const double innerExtent = kInnerExtent * Scale();
  // The far bound first, so that an area smaller than the cockroach keeps its left and top.
  FX = std::max(std::min(FX, home.Right - innerExtent), home.Left + outerMargin);
  FY = std::max(std::min(FY, home.Bottom - innerExtent), home.Top + outerMargin);
  SetWindowLeftTop(RoundHalfEven(FX), RoundHalfEven(FY));
}

void TFlyWalk::FollowDesktop(int pixelsPerInch) {
  if (pixelsPerInch > 0 && pixelsPerInch != FPixelsPerInch) {
    const double ratio = static_cast<double>(pixelsPerInch) / FPixelsPerInch;
    FX *= ratio;
    FY *= ratio;
    FPixelsPerInch = pixelsPerInch;
    SetWindowLeftTop(RoundHalfEven(FX), RoundHalfEven(FY));
    DrawFrame();
  }
  KeepOnWalkArea();
}

// The window may stick out by the outer margin at the left and top and must keep the inner
// extent on the work area at the right and bottom.
TBox TFlyWalk::KeptBox() const {
  return TBox{FX - kOuterMargin * Scale(), FY - kOuterMargin * Scale(), FX + kInnerExtent * Scale(),
              FY + kInnerExtent * Scale()};
}

// Each test sees the pushes before it, so a step out over a corner is pushed on both axes.
// The pushes go towards the area the cockroach belongs to, measured from that area's edges.
void TFlyWalk::PushBackIntoBounds(const TRect& home) {
  const double outerMargin = kOuterMargin * Scale();
  const double innerExtent = kInnerExtent * Scale();
  const double push = kBoundsPush * Scale();
  if (FX < home.Left + outerMargin) FX += push;
  if (FY < home.Top + outerMargin) FY += push;
  if (FX + innerExtent > home.Right) FX -= push;
  if (FY + innerExtent > home.Bottom) FY -= push;
}

}  // namespace fly
