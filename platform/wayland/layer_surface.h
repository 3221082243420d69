#pragma once
// A surface on one layer of the output, as large as the compositor lets it be (anchored to all
// four edges, no exclusive zone: the area panels leave free), that takes no keyboard and no
// clicks. It shows nothing itself (a transparent pixel keeps it mapped); the cockroaches are its
// subsurfaces. The size the compositor gives it is the cockroaches' work area, followed through
// its configure events; a new size is a change of the desktop (platform/desktop.h).

#include "platform/linux/backend.h"

#include <wayland-client.h>

#include <functional>
#include <string>

class TShmFrames;
class TWaylandConnection;
struct zwlr_layer_surface_v1;

class TLayerSurface {
 public:
  enum TLayer { Bottom, Overlay };

  // Makes the surface on `layer` of the connection's output and waits for its first configure.
  // `closed` runs when the compositor takes the surface away. Raises std::runtime_error with
  // the reason when the compositor does not configure it.
  TLayerSurface(TWaylandConnection& connection, TShmFrames& frames, TLayer layer, std::function<void()> closed);
  ~TLayerSurface();
  TLayerSurface(const TLayerSurface&) = delete;
  TLayerSurface& operator=(const TLayerSurface&) = delete;

  wl_surface* Surface() const { return FSurface; }
  // The size the compositor gave the surface.
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // The subsurfaces' new places take effect with the surface's next commit: CommitIfMoved sends
  // one when any was moved since the last, Commit one in any case.
  void ChildMoved() { FChildMoved = true; }
  void CommitIfMoved();
  void Commit();

 private:
  static void Configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width, uint32_t height);
  static void Closed(void* data, zwlr_layer_surface_v1* layer);

  wl_surface* FSurface = nullptr;
  zwlr_layer_surface_v1* FLayerSurface = nullptr;
  std::function<void()> FClosed;
  int FWidth = 0;
  int FHeight = 0;
  bool FConfigured = false;
  bool FChildMoved = false;
};
