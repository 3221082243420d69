#include "platform/wayland/repaint_pacing.h"

#include "platform/wayland/wayland_connection.h"

namespace {

// How long a batch waits for a repaint that does not come: long enough never to cut in on a
// compositor that repaints at all, short enough that a walk off the visible screen goes on.
constexpr int kLateRepaintMs = 100;

}  // namespace

TRepaintPacing::TRepaintPacing(TWaylandConnection& connection, wl_surface* paced, std::function<void()> commitLayers)
    : FConnection(connection), FPaced(paced), FCommitLayers(std::move(commitLayers)) {
  FLateRepaint.setSingleShot(true);
  FLateRepaint.setInterval(kLateRepaintMs);
  QObject::connect(&FLateRepaint, &QTimer::timeout, [this] { Repainted(); });
}

TRepaintPacing::~TRepaintPacing() {
  if (FFrameCallback != nullptr) wl_callback_destroy(FFrameCallback);
}

void TRepaintPacing::Schedule(presentation::TPresentable& surface) {
  FScheduled.insert(&surface);
  if (FFrameCallback == nullptr) FConnection.ScheduleFlush();
}

void TRepaintPacing::SendIfDue() {
  if (FFrameCallback != nullptr || FScheduled.empty()) return;
  // A swarm's batch is kilobytes of requests.
  FConnection.MakeRoom();
  // A surface presented may schedule itself again (for the next batch): present from a copy.
  std::unordered_set<presentation::TPresentable*> surfaces;
  surfaces.swap(FScheduled);
  for (presentation::TPresentable* surface : surfaces) surface->PresentChanges();
  static const wl_callback_listener listener = {&TRepaintPacing::FrameDone};
  FFrameCallback = wl_surface_frame(FPaced);
  wl_callback_add_listener(FFrameCallback, &listener, this);
  FCommitLayers();
  FLateRepaint.start();
  ++FBatchesSent;
}

void TRepaintPacing::FrameDone(void* data, wl_callback*, uint32_t) {
  static_cast<TRepaintPacing*>(data)->Repainted();
}

void TRepaintPacing::Repainted() {
  FLateRepaint.stop();
  if (FFrameCallback != nullptr) wl_callback_destroy(FFrameCallback);
  FFrameCallback = nullptr;
  if (!FScheduled.empty()) FConnection.ScheduleFlush();
}
