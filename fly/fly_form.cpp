#include "fly/fly_form.h"

#include <string>

#include "fly/frame_name.h"
#include "fly/random.h"
#include "fly/swarm.h"
#include "fly/walk_area_choice.h"
#include "platform/application.h"
#include "platform/desktop.h"
#include "platform/exceptions.h"

namespace fly {
namespace {

// R(9999) of the window name: 0..9998.
constexpr int kNameRandomRange = 9999;
constexpr int kWalkIntervalStep = 10;
constexpr uint8_t kOpaque = 255;

TApplication& TheApplication() {
  if (Application == nullptr) throw EComponentError("A cockroach needs the application object, which does not exist");
  return *Application;
}

}  // namespace

TFlyForm::TFlyForm() {
  // Held through construction: a window freed while it is being built (from a message loop
  // in an error box of its first show) leaves this object to its creator, who calls SetOnTop.
  ++FBusy;
  Randomize();
  FPixelsPerInch = ScreenPixelsPerInch();
  FSizeSuffix = Random(2) == 0 ? std::string(kSmallSuffix) : std::string();
  FFrameNo = 1;
  FFreezeTicks = 0;
  FFrameName = FrameName(1, 1, FSizeSuffix);
  try {
    FForm = new TForm(&TheApplication());
    FForm->OnDestroy = [this](TObject*) { WindowDestroyed(); };
    FForm->SetName(UniqueWindowName());
    FForm->SetBorderStyle(bsNone);
    FForm->OnShow = [this](TObject* sender) { FlyShow(sender); };
    FForm->OnDblClick = [this](TObject* sender) { FlyDblClick(sender); };
    FForm->OnMouseMove = [this](TObject*, TShiftState, int, int) {
      TBusy busy(*this);
      FlyMouseMove();
    };
    FWalkInterval = static_cast<uint32_t>((Random(3) + 1) * kWalkIntervalStep);
    FTimer = new TTimer(FForm);
    FTimer->SetEnabled(false);
    FTimer->SetInterval(FWalkInterval);
    FTimer->OnTimer = [this](TObject*) {
      TBusy busy(*this);
      StepTimer();
    };
    FDesktopChangeHandler = AddDesktopChangeHandler([this] {
      TBusy busy(*this);
      FollowDesktop(ScreenPixelsPerInch());
    });
    // OnShow runs inside, so the first frame is drawn before the window can be seen.
    FForm->Show();
  } catch (...) {
    DestroyParts();
    throw;
  }
  --FBusy;
}

TFlyForm::~TFlyForm() { DestroyParts(); }

TFlyForm::TBusy::~TBusy() {
  if (--FFly.FBusy == 0 && FFly.FWindowGone) delete &FFly;
}

void TFlyForm::DestroyParts() {
  StopFollowingDesktop();
  if (FForm != nullptr) FForm->OnDestroy = nullptr;
  delete FTimer;
  FTimer = nullptr;
  delete FForm;
  FForm = nullptr;
}

void TFlyForm::WindowDestroyed() {
  // The timer is freed with the window right after this; no tick may reach this object, nor
  // a change of the desktop.
  StopFollowingDesktop();
  if (FTimer != nullptr) FTimer->OnTimer = nullptr;
  FTimer = nullptr;
  FForm = nullptr;
  FWindowGone = true;
  if (FBusy == 0) delete this;
}

void TFlyForm::StopFollowingDesktop() {
  if (FDesktopChangeHandler != 0) RemoveDesktopChangeHandler(FDesktopChangeHandler);
  FDesktopChangeHandler = 0;
}

std::string TFlyForm::UniqueWindowName() {
  // Two cockroaches made within one step of the tick count could draw the same random part;
  // drawing it again until the name is free keeps the names unique.
  const std::string stem = std::string(kFlyNamePrefix) + std::to_string(TickCount());
  std::string name;
  do {
    name = stem + std::to_string(Random(kNameRandomRange));
  } while (TheApplication().FindComponent(name) != nullptr);
  return name;
}

void TFlyForm::FlyShow(TObject*) {
  TBusy busy(*this);
  TheApplication().HideWindow();
  FForm->MakeDesktopOwned();
  Randomize();
  // The window's top-left corner, not the middle of the frame, lands on the centre.
  const TRect primary = Monitors().front().Bounds;
  const int left = primary.Left + primary.Width() / 2;
  const int top = primary.Top + primary.Height() / 2;
  FX = left;
  FY = top;
  FForm->SetLeft(left);
  FForm->SetTop(top);
  NewRun(true);
  FAlpha = kOpaque;
  DrawFrame();
}

void TFlyForm::FlyDblClick(TObject*) {
  TBusy busy(*this);
  // Not the main form, and closing keeps the action caHide: the window is only hidden, and the
  // cockroach walks on unseen.
  FForm->Close();
}

void TFlyForm::SetOnTop(bool onTop) {
  if (FForm == nullptr) return;
  PutFlyWindowOnTop(*FForm, onTop);
}

void TFlyForm::StopWalking() {
  if (FTimer != nullptr) FTimer->SetEnabled(false);
}

void TFlyForm::SetTimerInterval(uint32_t milliseconds) {
  if (FTimer != nullptr) FTimer->SetInterval(milliseconds);
}

void TFlyForm::SetTimerEnabled(bool enabled) {
  if (FTimer != nullptr) FTimer->SetEnabled(enabled);
}

void TFlyForm::SetWindowLeftTop(int left, int top) {
  if (FForm != nullptr) FForm->SetBounds(left, top, FForm->Width(), FForm->Height());
}

TWalkArea TFlyForm::WalkArea() { return DesktopWalkArea(); }

int TFlyForm::Random(int n) { return fly::Random(n); }

}  // namespace fly
