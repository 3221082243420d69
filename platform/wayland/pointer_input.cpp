/*
 * Turns the seat's wl_pointer events into PointerMoved and DoubleClicked calls on the window under
 * the pointer. Enter records the focused surface, which motion and button events rely on because
 * they name none; Leave, Forget and the loss of the pointer clear it. Moved converts positions to
 * the output's pixels, and the double-click test compares those, so its distance is in the same
 * unit.
 */
#include "platform/wayland/pointer_input.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <linux/input-event-codes.h>

#include <cstdlib>

#include "platform/wayland/wayland_form_window.h"

namespace {

// The MK_ flags of a Windows mouse message, which TShiftState carries.
constexpr TShiftState kLeftButton = 0x01;
constexpr TShiftState kRightButton = 0x02;
constexpr TShiftState kMiddleButton = 0x10;

// A button without a flag gives 0, so setting or clearing it leaves FButtons as it was.
uint32_t ButtonFlag(uint32_t button) {
  switch (button) {
    case BTN_LEFT:
      return kLeftButton;
    case BTN_RIGHT:
      return kRightButton;
    case BTN_MIDDLE:
      return kMiddleButton;
    default:
      return 0;
  }
}

// libwayland aborts the program when an event arrives whose listener entry is null, so events of
// no interest still need a function.
void AxisIgnored(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void FrameIgnored(void*, wl_pointer*) {}
void AxisSourceIgnored(void*, wl_pointer*, uint32_t) {}
void AxisStopIgnored(void*, wl_pointer*, uint32_t, uint32_t) {}
void AxisDiscreteIgnored(void*, wl_pointer*, uint32_t, int32_t) {}

}  // namespace

TPointerInput::TPointerInput(wl_compositor* compositor, wl_shm* shm, TOutputScale scale,
                             std::function<TWaylandFormWindow*(wl_surface*)> windowOf)
    : FCompositor(compositor),
      FShm(shm),
      FScale(scale),
      // A cursor surface takes whole scales only: the compositor shrinks the arrow from the next.
      FCursor(std::make_unique<TPointerCursor>(compositor, shm, scale.Ceiling())),
      FWindowOf(std::move(windowOf)) {}

void TPointerInput::SetScale(TOutputScale scale) {
  // The arrow is loaded again only when the whole factor changes: 150 % and 175 % both take 2,
  // while going from 125 % to 100 % changes 2 to 1.
  if (scale.Ceiling() != FScale.Ceiling()) FCursor = std::make_unique<TPointerCursor>(FCompositor, FShm, scale.Ceiling());
  FScale = scale;
}

TPointerInput::~TPointerInput() { Release(); }

void TPointerInput::Release() {
  if (FPointer == nullptr) return;
  // A seat older than version 3 has no release request: the proxy alone goes.
  if (wl_pointer_get_version(FPointer) >= WL_POINTER_RELEASE_SINCE_VERSION)
    wl_pointer_release(FPointer);
  else
    wl_pointer_destroy(FPointer);
  FPointer = nullptr;
}

void TPointerInput::Forget(wl_surface* surface) {
  if (FFocus == surface) FFocus = nullptr;
  // A later surface may get the same address and would otherwise complete this one's double click.
  if (FLastPress.Surface == surface) FLastPress = {};
}

void TPointerInput::SeatChanged(wl_seat* seat, uint32_t capabilities) {
  const bool hasPointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  // A seat gains and loses its pointer as pointer devices come and go.
  if (hasPointer && FPointer == nullptr) {
    // Static, as libwayland keeps the pointer to it. The entries must stand in the order of the
    // protocol's events.
    static const wl_pointer_listener pointerListener = {
        &TPointerInput::Enter, &TPointerInput::Leave,      &TPointerInput::Motion,  &TPointerInput::Button,
        &AxisIgnored,          &FrameIgnored,              &AxisSourceIgnored,      &AxisStopIgnored,
        &AxisDiscreteIgnored,
        // axis_value120 comes from wl_pointer 8 on; the program binds the seat at 5.
        nullptr};
    FPointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(FPointer, &pointerListener, this);
  } else if (!hasPointer && FPointer != nullptr) {
    Release();
    // Once the pointer is released, no leave or button event can arrive to clear these.
    FFocus = nullptr;
    FButtons = 0;
  }
}

void TPointerInput::Enter(void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                          wl_fixed_t y) {
  auto& self = *static_cast<TPointerInput*>(data);
  // Set before Moved, which finds the window through it.
  self.FFocus = surface;
  // The compositor takes a cursor only with the serial of an enter event, so the arrow is set on
  // each entry.
  if (self.FWindowOf(surface) != nullptr) self.FCursor->Show(pointer, serial);
  self.Moved(x, y);
}

void TPointerInput::Leave(void* data, wl_pointer*, uint32_t, wl_surface*) {
  auto& self = *static_cast<TPointerInput*>(data);
  self.FFocus = nullptr;
}

void TPointerInput::Motion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  static_cast<TPointerInput*>(data)->Moved(x, y);
}

void TPointerInput::Moved(wl_fixed_t x, wl_fixed_t y) {
  // The cast drops the fraction: a logical 10.5 at 150 % is 15.75 and becomes 15.
  FX = static_cast<int>(wl_fixed_to_double(x) * FScale.Factor());
  FY = static_cast<int>(wl_fixed_to_double(y) * FScale.Factor());
  if (FFocus == nullptr) return;
  if (TWaylandFormWindow* window = FWindowOf(FFocus)) window->PointerMoved(FX, FY, FButtons);
}

bool TPointerInput::IsDoubleClick(uint32_t time) const {
  const QStyleHints* hints = QGuiApplication::styleHints();
  // Unsigned subtraction stays right when the millisecond time wraps: presses at 4294967290 and 10
  // are 16 ms apart. An empty FLastPress cannot match, because Button has ruled out a null focus.
  return FLastPress.Surface == FFocus && time - FLastPress.Time <= static_cast<uint32_t>(hints->mouseDoubleClickInterval()) &&
         std::abs(FX - FLastPress.X) <= hints->mouseDoubleClickDistance() &&
         std::abs(FY - FLastPress.Y) <= hints->mouseDoubleClickDistance();
}

void TPointerInput::Button(void* data, wl_pointer*, uint32_t, uint32_t time, uint32_t button, uint32_t state) {
  auto& self = *static_cast<TPointerInput*>(data);
  const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
  // The flags follow presses and releases of all three buttons, even where the double-click part
  // returns early, since the next PointerMoved passes them on.
  if (pressed)
    self.FButtons |= ButtonFlag(button);
  else
    self.FButtons &= ~ButtonFlag(button);
  if (!pressed || button != BTN_LEFT || self.FFocus == nullptr) return;
  // A press too late, too far away or on another surface becomes the first of a new pair.
  if (!self.IsDoubleClick(time)) {
    self.FLastPress = {self.FFocus, time, self.FX, self.FY};
    return;
  }
  // A third press starts a new pair, as the toolkits count.
  self.FLastPress = {};
  if (TWaylandFormWindow* window = self.FWindowOf(self.FFocus)) window->DoubleClicked();
}
