// Putting one cockroach's current frame on the screen: the frame is loaded for the screen's
// resolution, composed as premultiplied 32-bit pixels and handed to the cockroach's layered
// window, which takes the frame's size.

#include "fly/compose_frame.h"
#include "fly/fly_form.h"
#include "platform/dialogs.h"

namespace fly {

void TFlyForm::DrawFrame() {
  if (FForm == nullptr) return;
  const TBitmap* frame = nullptr;
  try {
    if (const auto error = FForm->MakeLayered()) ShowMessage(*error);
    // A message box shown there runs a message loop, in which Close all can free the window.
    if (FForm == nullptr) return;
    frame = &ComposedFrame(FFrameName, FPixelsPerInch);
  } catch (...) {
    // A display that can never show a layered window, or a frame that cannot be loaded or
    // composed now, fails on the next tick too: this cockroach stands still, and the error is
    // reported once, by the caller's handler.
    StopWalking();
    throw;
  }

  FForm->SetBounds(FForm->Left(), FForm->Top(), frame->Width(), frame->Height());
  // Nothing of the window is touched after the message, which may outlive it.
  if (!FForm->UpdateLayered(*frame, FAlpha)) ShowMessage("No!!!!!");
}

}  // namespace fly
