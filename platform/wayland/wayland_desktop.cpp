#include "platform/wayland/wayland_desktop.h"

#include <csignal>
#include <cstdio>

TWaylandDesktop::TWaylandDesktop(std::unique_ptr<TWaylandConnection> connection)
    : FConnection(std::move(connection)),
      FScale(FConnection->OutputScale()),
      FFrames(FConnection->Compositor(), FConnection->Shm(), FScale),
      FPointer(FConnection->Compositor(), FConnection->Shm(), FScale,
               [this](wl_surface* surface) { return WindowOf(surface); }) {
  FConnection->FollowSeatCapabilities(
      [this](uint32_t capabilities) { FPointer.SeatChanged(FConnection->Seat(), capabilities); });
  const auto closed = [] { End("the compositor closed the cockroaches' layer surface"); };
  FOverlay = std::make_unique<TLayerSurface>(*FConnection, FFrames, TLayerSurface::Overlay, closed);
  FBottom = std::make_unique<TLayerSurface>(*FConnection, FFrames, TLayerSurface::Bottom, closed);
  // The overlay layer surface is committed with every batch, for its frame callback.
  FPacing = std::make_unique<TRepaintPacing>(*FConnection, FOverlay->Surface(), [this] {
    FOverlay->Commit();
    FBottom->CommitIfMoved();
  });
  FConnection->WatchFromEventLoop([this] { FPacing->SendIfDue(); }, &TWaylandDesktop::End);
}

TWaylandDesktop::~TWaylandDesktop() = default;

void TWaylandDesktop::Forget(wl_surface* surface) {
  FWindows.erase(surface);
  FPointer.Forget(surface);
}

TWaylandFormWindow* TWaylandDesktop::WindowOf(wl_surface* surface) const {
  const auto found = FWindows.find(surface);
  return found == FWindows.end() ? nullptr : found->second;
}

void TWaylandDesktop::End(const std::string& reason) {
  std::fprintf(stderr, "Skitterling: %s; the program ends.\n", reason.c_str());
  // The end signal's own path: the main form closes (saving the settings) from the event loop.
  std::raise(SIGTERM);
}
