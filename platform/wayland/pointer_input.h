#pragma once
// The seat's pointer over the cockroaches: entering or moving over one is a mouse move of its
// form, and two presses of the left button on the same cockroach within the desktop's
// double-click time and distance (Qt's, as the settings window uses) are a double click.
// Clicks on transparent pixels never arrive: each cockroach's input region is its visible
// pixels. Over a cockroach the pointer shows the desktop's arrow (platform/wayland/pointer_cursor.h).

#include "platform/linux/backend.h"

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/wayland/output_scale.h"
#include "platform/wayland/pointer_cursor.h"

class TWaylandFormWindow;

class TPointerInput {
 public:
  // `windowOf` finds the cockroach a surface belongs to (null for any other surface); `scale`
  // turns the compositor's logical coordinates into the cockroaches' (the output's pixels).
  TPointerInput(wl_compositor* compositor, wl_shm* shm, TOutputScale scale,
                std::function<TWaylandFormWindow*(wl_surface*)> windowOf);
  ~TPointerInput();
  TPointerInput(const TPointerInput&) = delete;
  TPointerInput& operator=(const TPointerInput&) = delete;

  // The seat's capabilities: a pointer is taken while the seat has one.
  void SeatChanged(wl_seat* seat, uint32_t capabilities);
  // The surface goes: no event is delivered for it any more.
  void Forget(wl_surface* surface);
  // The output's scale changed: coordinates and the arrow follow.
  void SetScale(TOutputScale scale);

 private:
  static void Enter(void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
  static void Leave(void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface);
  static void Motion(void* data, wl_pointer* pointer, uint32_t time, wl_fixed_t x, wl_fixed_t y);
  static void Button(void* data, wl_pointer* pointer, uint32_t serial, uint32_t time, uint32_t button, uint32_t state);
  void Release();
  void Moved(wl_fixed_t x, wl_fixed_t y);
  bool IsDoubleClick(uint32_t time) const;

  wl_compositor* FCompositor;
  wl_shm* FShm;
  TOutputScale FScale;
  std::unique_ptr<TPointerCursor> FCursor;
  std::function<TWaylandFormWindow*(wl_surface*)> FWindowOf;
  wl_pointer* FPointer = nullptr;
  wl_surface* FFocus = nullptr;
  int FX = 0;
  int FY = 0;
  uint32_t FButtons = 0;
  // The last left press that did not end a double click.
  struct TPress {
    wl_surface* Surface = nullptr;
    uint32_t Time = 0;
    int X = 0;
    int Y = 0;
  } FLastPress;
};
