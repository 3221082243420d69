#include "platform/wayland/wayland_desktop.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>

#include "fractional-scale-v1-client-protocol.h"
#include "platform/desktop_change.h"
#include "platform/wayland/wayland_form_window.h"

namespace {

// How often in a row the compositor may close the layer surfaces on an output it keeps.
constexpr int kClosesTolerated = 3;

}  // namespace

TWaylandDesktop::TWaylandDesktop(std::unique_ptr<TWaylandConnection> connection)
    : FConnection(std::move(connection)),
      FScale(TOutputScale::Whole(FConnection->OutputScale())),
      FFrames(*FConnection, FScale),
      FPointer(FConnection->Compositor(), FConnection->Shm(), FScale,
               [this](wl_surface* surface) { return WindowOf(surface); }) {
  FConnection->FollowSeatCapabilities(
      [this](uint32_t capabilities) { FPointer.SeatChanged(FConnection->Seat(), capabilities); });
  MakeLayers();
  // A fractional scale comes once the compositor has placed the overlay surface: in hand before
  // the first cockroach is drawn.
  if (FFractionalScale != nullptr) FConnection->Roundtrip();
  FConnection->FollowOutputs([this] { FollowOutputSoon(); });
  FConnection->WatchFromEventLoop(
      [this] {
        if (FPacing) FPacing->SendIfDue();
      },
      &TWaylandDesktop::End);
}

TWaylandDesktop::~TWaylandDesktop() = default;

void TWaylandDesktop::MakeLayers() {
  FLayersOutput = FConnection->Output();
  FLayersClosed = false;
  if (FLayersOutput == nullptr) return;
  const auto closed = [this] {
    FLayersClosed = true;
    FollowOutputSoon();
  };
  // Both or neither: a compositor that refuses the second leaves none.
  auto overlay = std::make_unique<TLayerSurface>(*FConnection, FFrames, TLayerSurface::Overlay, closed);
  FBottom = std::make_unique<TLayerSurface>(*FConnection, FFrames, TLayerSurface::Bottom, closed);
  FOverlay = std::move(overlay);
  // The overlay layer surface is committed with every batch, for its frame callback.
  FPacing = std::make_unique<TRepaintPacing>(*FConnection, FOverlay->Surface(), [this] {
    FOverlay->Commit();
    FBottom->CommitIfMoved();
  });
  if (wp_fractional_scale_manager_v1* scales = FConnection->FractionalScales()) {
    FFractionalScale = wp_fractional_scale_manager_v1_get_fractional_scale(scales, FOverlay->Surface());
    static const wp_fractional_scale_v1_listener listener = {&TWaylandDesktop::PreferredScale};
    wp_fractional_scale_v1_add_listener(FFractionalScale, &listener, this);
  }
  for (const auto& [surface, window] : FWindows) window->JoinLayer();
}

void TWaylandDesktop::DropLayers() {
  if (!FOverlay) return;
  for (const auto& [surface, window] : FWindows) window->LeaveLayer();
  FWidth = FOverlay->Width();
  FHeight = FOverlay->Height();
  FPacing.reset();
  if (FFractionalScale != nullptr) wp_fractional_scale_v1_destroy(FFractionalScale);
  FFractionalScale = nullptr;
  FOverlay.reset();
  FBottom.reset();
  FLayersOutput = nullptr;
}

void TWaylandDesktop::FollowOutputSoon() {
  // The compositor tells of an output, or of closed surfaces, in several events: all of them are
  // in once the events in hand are handled.
  if (FFollowPending) return;
  FFollowPending = true;
  QTimer::singleShot(0, qApp, [this] { FollowOutput(); });
}

void TWaylandDesktop::FollowOutput() {
  FFollowPending = false;
  if (FConnection->FractionalScales() == nullptr) SetScale(TOutputScale::Whole(FConnection->OutputScale()));
  // Another output when theirs went or another became the primary.
  const bool otherOutput = FLayersOutput != FConnection->Output();
  if (!otherOutput && !FLayersClosed) return;
  if (FLayersClosed && !otherOutput && ++FClosedOnTheSameOutput > kClosesTolerated)
    return End("the compositor keeps closing the cockroaches' layer surface");
  if (otherOutput) FClosedOnTheSameOutput = 0;
  DropLayers();
  try {
    MakeLayers();
  } catch (const std::exception& error) {
    // An output that is going may close its surfaces before the compositor takes it away: the
    // next change of the outputs tries again; meanwhile the cockroaches walk unseen.
    FBottom.reset();
    FLayersOutput = nullptr;
    std::fprintf(stderr, "Skitterling: %s; the cockroaches wait for an output.\n", error.what());
  }
  FConnection->ScheduleFlush();
  NotifyDesktopChange();
}

void TWaylandDesktop::PreferredScale(void* data, wp_fractional_scale_v1*, uint32_t units) {
  static_cast<TWaylandDesktop*>(data)->SetScale(TOutputScale::FromUnits(static_cast<int>(units)));
}

void TWaylandDesktop::SetScale(TOutputScale scale) {
  if (scale == FScale) return;
  FScale = scale;
  FFrames.SetScale(scale);
  FPointer.SetScale(scale);
  for (const auto& [surface, window] : FWindows) window->Rescaled();
  FConnection->ScheduleFlush();
  // The cockroaches draw themselves for the new resolution once this dispatch of the
  // connection's events is over.
  QTimer::singleShot(0, qApp, &NotifyDesktopChange);
}

void TWaylandDesktop::Schedule(presentation::TPresentable& window) {
  if (FPacing) FPacing->Schedule(window);
}

void TWaylandDesktop::Cancel(presentation::TPresentable& window) {
  if (FPacing) FPacing->Cancel(window);
}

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
