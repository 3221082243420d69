/*
 * Sets up a layer surface in two commits: the first, without a buffer, asks for a configure event,
 * and the second attaches the transparent buffer once that event has come. Later configure events
 * store the new size and, when it differs, post a notice of the desktop change to the event loop.
 * Moves of the children are only flagged until CommitIfMoved or Commit sends them.
 */
#include "platform/wayland/layer_surface.h"

#include <QCoreApplication>
#include <QTimer>

#include <stdexcept>

#include "platform/desktop_change.h"

#include "platform/wayland/shm_frames.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/wayland/layer_shell_protocol.h"

namespace {

constexpr char kNamespace[] = "skitterling";
constexpr uint32_t kAllEdges = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                               ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;

const char* LayerName(TLayerSurface::TLayer layer) { return layer == TLayerSurface::Overlay ? "overlay" : "bottom"; }

}  // namespace

TLayerSurface::TLayerSurface(TWaylandConnection& connection, TShmFrames& frames, TLayer layer,
                             std::function<void()> closed)
    : FClosed(std::move(closed)) {
  FSurface = wl_compositor_create_surface(connection.Compositor());
  FLayerSurface = zwlr_layer_shell_v1_get_layer_surface(
      connection.LayerShell(), FSurface, connection.Output(),
      layer == Overlay ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM, kNamespace);
  // Static because libwayland keeps the pointer to the listener, not a copy. The callbacks get
  // `this` as their data, so the object must stay at its address.
  static const zwlr_layer_surface_v1_listener listener = {&TLayerSurface::Configure, &TLayerSurface::Closed};
  zwlr_layer_surface_v1_add_listener(FLayerSurface, &listener, this);
  // Size 0 x 0 with all edges anchored: the compositor gives the whole area panels leave free.
  zwlr_layer_surface_v1_set_size(FLayerSurface, 0, 0);
  zwlr_layer_surface_v1_set_anchor(FLayerSurface, kAllEdges);
  zwlr_layer_surface_v1_set_exclusive_zone(FLayerSurface, 0);
  zwlr_layer_surface_v1_set_keyboard_interactivity(FLayerSurface, 0);
  // An empty input region lets clicks through to what lies below. The compositor copies the
  // region, so it can be destroyed at once.
  wl_region* nothing = wl_compositor_create_region(connection.Compositor());
  wl_surface_set_input_region(FSurface, nothing);
  wl_region_destroy(nothing);
  // The layer shell wants this first commit without a buffer: attaching one before the first
  // configure is a protocol error.
  wl_surface_commit(FSurface);
  connection.Roundtrip();
  if (!FConfigured)
    throw std::runtime_error(std::string("The Wayland compositor did not configure the cockroaches' surface on the ") +
                             LayerName(layer) + " layer");
  // Mapped from here on: its subsurfaces show.
  wl_surface_attach(FSurface, frames.Transparent().Buffer, 0, 0);
  wl_surface_commit(FSurface);
}

TLayerSurface::~TLayerSurface() {
  // The layer role goes before the wl_surface that carries it.
  zwlr_layer_surface_v1_destroy(FLayerSurface);
  wl_surface_destroy(FSurface);
}

void TLayerSurface::CommitIfMoved() {
  if (FChildMoved) Commit();
}

void TLayerSurface::Commit() {
  // Cleared here, so that an unconditional commit settles pending moves too and CommitIfMoved does
  // not send them twice.
  FChildMoved = false;
  wl_surface_commit(FSurface);
}

void TLayerSurface::Configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
                              uint32_t height) {
  auto& self = *static_cast<TLayerSurface*>(data);
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  // The first configure is no resize: going from 0 x 0 to, say, 1920 x 1050 posts nothing.
  const bool resized = self.FConfigured && (self.FWidth != static_cast<int>(width) || self.FHeight != static_cast<int>(height));
  self.FWidth = static_cast<int>(width);
  self.FHeight = static_cast<int>(height);
  // The acknowledgement takes effect with a commit.
  if (self.FConfigured) wl_surface_commit(self.FSurface);
  // Set only after the test above: the first acknowledgement is left to the constructor's second
  // commit.
  self.FConfigured = true;
  // A panel came or went, or the output changed size: the cockroaches' work area is another.
  // They hear of it once this dispatch of the connection's events is over.
  if (resized) QTimer::singleShot(0, qApp, &NotifyDesktopChange);
}

void TLayerSurface::Closed(void* data, zwlr_layer_surface_v1*) {
  auto& self = *static_cast<TLayerSurface*>(data);
  if (self.FClosed) self.FClosed();
}
