#pragma once
// The pointer's image over a cockroach: the cursor theme's arrow, as the desktop shows it over
// the wallpaper (and as an X window shows it without a cursor of its own). A Wayland compositor
// leaves the image to the surface under the pointer, so without it the pointer would keep
// whatever the window it came from last showed (a text cursor, a resize arrow).
//
// The theme and size are the desktop's (XCURSOR_THEME, XCURSOR_SIZE; the default theme at 24
// pixels), drawn for the output's scale.

#include "platform/linux/backend.h"

#include <wayland-client.h>

struct wl_cursor_theme;

class TPointerCursor {
 public:
  TPointerCursor(wl_compositor* compositor, wl_shm* shm, int scale);
  ~TPointerCursor();
  TPointerCursor(const TPointerCursor&) = delete;
  TPointerCursor& operator=(const TPointerCursor&) = delete;

  // Shows the arrow for the pointer that entered a surface with `serial`.
  void Show(wl_pointer* pointer, uint32_t serial);

 private:
  wl_cursor_theme* FTheme = nullptr;
  wl_surface* FSurface = nullptr;
  int FHotspotX = 0;
  int FHotspotY = 0;
};
