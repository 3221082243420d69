#include "fly/walk.h"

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

  if (InBounds()) {
    DrawFrame();
    if (--FStepsLeft < 1) {
      SetTimerEnabled(false);
      NewRun(false);
    }
  } else {
    PushBackIntoBounds();
    SetTimerEnabled(false);
    NewRun(true);
  }
}

void TFlyWalk::FlyMouseMove() { FFreezeTicks = kFreezeTicks; }

double TFlyWalk::Scale() const { return static_cast<double>(FPixelsPerInch) / kStandardPixelsPerInch; }

// Short-circuits so that the width is read only once the left and top margins hold, and the
// height only once the right one does.
bool TFlyWalk::InBounds() {
  const double outerMargin = kOuterMargin * Scale();
  const double innerExtent = kInnerExtent * Scale();
  return FX >= outerMargin && FY >= outerMargin && FX + innerExtent <= WorkAreaWidth() &&
         FY + innerExtent <= WorkAreaHeight();
}

// Each test sees the pushes before it, so a step out over a corner is pushed on both axes.
void TFlyWalk::PushBackIntoBounds() {
  const double outerMargin = kOuterMargin * Scale();
  const double innerExtent = kInnerExtent * Scale();
  const double push = kBoundsPush * Scale();
  if (FX < outerMargin) FX += push;
  if (FY < outerMargin) FY += push;
  if (FX + innerExtent > WorkAreaWidth()) FX -= push;
  if (FY + innerExtent > WorkAreaHeight()) FY -= push;
}

}  // namespace fly
