#pragma once
// One cockroach on the desktop: the walking rules bound to a borderless layered window of its
// own, owned by the application object, and to a window timer owned by that window.
//
// Made with `new TFlyForm` and never freed by its creator: the object goes together with its
// window, when the swarm is closed or the program ends.

#include <cstdint>

#include "fly/walk.h"
#include "platform/form.h"
#include "platform/timer.h"

namespace fly {

class TFlyForm : public TFlyWalk {
 public:
  // Builds the window and the timer and shows the window: the cockroach appears at the centre
  // of the primary monitor with its first frame drawn and its first run planned.
  TFlyForm();

  // Makes this cockroach's window topmost or not topmost.
  void SetOnTop(bool onTop);

 protected:
  // Destroy: the timer, then the window. Runs when construction fails and when the window has
  // gone, never from outside.
  ~TFlyForm() override;

  // Puts the frame named by FFrameName on the screen at the window's left and top.
  void DrawFrame() override;

  TForm* FForm = nullptr;
  TTimer* FTimer = nullptr;
  // Constant alpha of the whole window; 255 from the first show on.
  uint8_t FAlpha = 0;

 private:
  // Counts the cockroach's handlers on the call stack. A handler can run a message loop (an
  // error box), and the window can be freed inside it; the object then goes only once the
  // last of its handlers has returned.
  class TBusy {
   public:
    explicit TBusy(TFlyForm& fly) : FFly(fly) { ++FFly.FBusy; }
    ~TBusy();
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

   private:
    TFlyForm& FFly;
  };

  void FlyShow(TObject* sender);
  void FlyDblClick(TObject* sender);
  // The window is being freed: forget it and its timer, and go too when no handler runs.
  void WindowDestroyed();
  // Frees the timer and the window made so far, without the object going with them.
  void DestroyParts();
  void StopFollowingDesktop();
  std::string UniqueWindowName();
  // Stops this cockroach's walking for good, after a frame that could not be drawn.
  void StopWalking();

  void SetTimerInterval(uint32_t milliseconds) override;
  void SetTimerEnabled(bool enabled) override;
  void SetWindowLeftTop(int left, int top) override;
  TWalkArea WalkArea() override;
  int Random(int n) override;

  // Puts the cockroach back where a monitor shows it after the desktop changed; 0 when none.
  int FDesktopChangeHandler = 0;
  int FBusy = 0;
  bool FWindowGone = false;
};

}  // namespace fly
