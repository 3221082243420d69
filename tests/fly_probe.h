#pragma once
// A cockroach whose walking state a test can read, and whose frames can be replaced by a name
// that the frame set does not have.

#include <string>

#include "fly/fly_form.h"
#include "platform/form.h"
#include "platform/timer.h"

namespace fly_test {

class FlyProbe : public fly::TFlyForm {
 public:
  TForm* Form() const { return FForm; }
  TTimer* Timer() const { return FTimer; }
  TNativeWindow Window() const { return FForm->Handle(); }
  double X() const { return FX; }
  double Y() const { return FY; }
  int Heading() const { return FHeading; }
  int StepsLeft() const { return FStepsLeft; }
  int FreezeTicks() const { return FFreezeTicks; }
  const std::string& FrameName() const { return FFrameName; }
  const std::string& SizeSuffix() const { return FSizeSuffix; }
  uint8_t Alpha() const { return FAlpha; }
  uint32_t WalkInterval() const { return FWalkInterval; }
  int PixelsPerInch() const { return FPixelsPerInch; }

  // Puts the walk at (x, y), `steps` steps before the end of a run with `heading`.
  void PlaceWalk(double x, double y, int heading, int steps) {
    FX = x;
    FY = y;
    FHeading = heading;
    FStepsLeft = steps;
  }
  // One tick, as the timer delivers it.
  void Tick() { FTimer->OnTimer(FTimer); }

  // From the next draw on, DrawFrame is asked for this frame instead.
  void ReplaceFramesWith(const std::string& name) { FReplacement = name; }
  // Draws the current frame again where the window stands, without a step.
  void Redraw() { DrawFrame(); }

 protected:
  void DrawFrame() override {
    if (!FReplacement.empty()) FFrameName = FReplacement;
    TFlyForm::DrawFrame();
  }

 private:
  std::string FReplacement;
};

}  // namespace fly_test
