/*
 * Loads the theme's arrow once, at construction, and commits its first image to a surface of its
 * own; Show then only hands that surface to the pointer. Without an arrow FSurface stays null and
 * Show does nothing.
 */
#include "platform/wayland/pointer_cursor.h"

#include <wayland-cursor.h>

#include <QtGlobal>

#include <cstdlib>

namespace {

constexpr int kUsualSize = 24;
// The arrow's names, in the order themes have used them.
constexpr const char* kArrowNames[] = {"default", "left_ptr"};

int CursorSize() {
  const char* size = std::getenv("XCURSOR_SIZE");
  // atoi gives 0 for text that is no number, so an unset, malformed or negative size ends as 24.
  const int pixels = size != nullptr ? std::atoi(size) : 0;
  return pixels > 0 ? pixels : kUsualSize;
}

}  // namespace

TPointerCursor::TPointerCursor(wl_compositor* compositor, wl_shm* shm, int scale) {
  FTheme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), CursorSize() * scale, shm);
  wl_cursor* arrow = nullptr;
  for (const char* name : kArrowNames)
    if (FTheme != nullptr && arrow == nullptr) arrow = wl_cursor_theme_get_cursor(FTheme, name);
  if (arrow == nullptr || arrow->image_count == 0) {
    // The pointer keeps the image it has: worth a line in the log, not an error for the user.
    qWarning("Skitterling: no arrow cursor in the cursor theme");
    return;
  }
  wl_cursor_image* image = arrow->images[0];
  FSurface = wl_compositor_create_surface(compositor);
  wl_surface_set_buffer_scale(FSurface, scale);
  wl_surface_attach(FSurface, wl_cursor_image_get_buffer(image), 0, 0);
  wl_surface_damage_buffer(FSurface, 0, 0, static_cast<int32_t>(image->width), static_cast<int32_t>(image->height));
  wl_surface_commit(FSurface);
  // The image is measured in buffer pixels, the hotspot in surface coordinates: at scale 2 a
  // hotspot at 8 is sent as 4.
  FHotspotX = static_cast<int>(image->hotspot_x) / scale;
  FHotspotY = static_cast<int>(image->hotspot_y) / scale;
}

TPointerCursor::~TPointerCursor() {
  // The surface goes first, because its buffer belongs to the theme.
  if (FSurface != nullptr) wl_surface_destroy(FSurface);
  if (FTheme != nullptr) wl_cursor_theme_destroy(FTheme);
}

void TPointerCursor::Show(wl_pointer* pointer, uint32_t serial) {
  if (FSurface != nullptr) wl_pointer_set_cursor(pointer, serial, FSurface, FHotspotX, FHotspotY);
}
