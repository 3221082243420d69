// Putting one cockroach's current frame on the screen: the frame is loaded from the program's
// resources, composed as premultiplied 32-bit pixels in the shared bitmap and handed to the
// cockroach's layered window with UpdateLayeredWindow.

#include <windows.h>

#include "fly/copy_alpha.h"
#include "fly/fly_form.h"
#include "fly/frame_objects.h"
#include "fly/premultiply.h"
#include "platform/dialogs.h"
#include "platform/system_error.h"
#include "png/png_resource.h"

namespace fly {
namespace {

constexpr uint8_t kColorTypeGreyAlpha = 4;
constexpr uint8_t kColorTypeRgba = 6;

// Sets WS_EX_LAYERED, also when the window has it already. A window whose extended style was 0
// would make a successful write return 0 too, so the last error tells failure from success.
void MakeLayered(HWND window) {
  const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
  SetLastError(0);
  if (SetWindowLongA(window, GWL_EXSTYLE, style | WS_EX_LAYERED) == 0) {
    const DWORD error = GetLastError();
    if (error != 0) ShowMessage(SysErrorMessage(error));
  }
}

// The frame in FramePng becomes premultiplied blue, green, red and alpha in FrameBitmap.
void ComposeFrame(TBitmap& bitmap, const TPNGObject& png) {
  bitmap.Assign(png);
  bitmap.SetPixelFormat(pf32bit);
  const uint8_t colorType = png.Header().ColorType;
  if (colorType == kColorTypeRgba || colorType == kColorTypeGreyAlpha) CopyAlphaChannel(bitmap, png);
  PremultiplyBitmap(bitmap);
}

}  // namespace

void TFlyForm::DrawFrame() {
  if (FForm == nullptr) return;
  MakeLayered(FForm->Handle());
  // A message box shown there runs a message loop, in which Close all can free the window.
  if (FForm == nullptr) return;

  try {
    LoadPngFromResource(*FramePng, GetModuleHandleA(nullptr), FFrameName);
    ComposeFrame(*FrameBitmap, *FramePng);
  } catch (...) {
    // A frame that cannot be loaded or composed now will fail on the next tick too: this
    // cockroach stands still, and the error is reported once, by the caller's handler.
    StopWalking();
    throw;
  }

  const HWND window = FForm->Handle();
  POINT destination{FForm->Left(), FForm->Top()};
  SIZE size{FramePng->Width(), FramePng->Height()};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, FAlpha, AC_SRC_ALPHA};
  FForm->SetBounds(destination.x, destination.y, size.cx, size.cy);

  // The device contexts live in this call only and are released before any message is shown,
  // so a call that runs inside that message's loop finds the shared bitmap free. Nothing of
  // the window is touched after the message, which may outlive it.
  const HDC screenDC = GetDC(nullptr);
  const HDC memDC = CreateCompatibleDC(screenDC);
  const HGDIOBJ oldBitmap = SelectObject(memDC, FrameBitmap->Handle());
  const BOOL updated = UpdateLayeredWindow(window, screenDC, &destination, &size, memDC, &source, 0, &blend, ULW_ALPHA);
  SelectObject(memDC, oldBitmap);
  DeleteDC(memDC);
  ReleaseDC(nullptr, screenDC);
  if (!updated) ShowMessage("No!!!!!");
}

}  // namespace fly
