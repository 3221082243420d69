#pragma once
// Sends what the cockroaches changed to the compositor together, once per repaint of their
// output: each batch asks for the compositor's next frame callback, and the changes made until
// it comes wait for it, so a cockroach that stepped twice meanwhile sends only its second step
// and the compositor wakes once per repaint, not once per step of every cockroach. While the
// compositor does not repaint (nothing on the output changed, the screen is off), a batch goes
// out after 100 ms all the same.

#include "platform/linux/backend.h"

#include <QTimer>
#include <wayland-client.h>

#include <functional>
#include <unordered_set>

#include "platform/linux/presentation_clock.h"

class TWaylandConnection;

class TRepaintPacing {
 public:
  // `paced` is the surface whose frame callbacks pace the batches; `commitLayers` commits it
  // and the other surfaces the cockroaches' places depend on, after their changes.
  TRepaintPacing(TWaylandConnection& connection, wl_surface* paced, std::function<void()> commitLayers);
  ~TRepaintPacing();
  TRepaintPacing(const TRepaintPacing&) = delete;
  TRepaintPacing& operator=(const TRepaintPacing&) = delete;

  // `surface` has changes for the next batch. Scheduling it again before then changes nothing.
  void Schedule(presentation::TPresentable& surface);
  // `surface` goes away: it is not presented again.
  void Cancel(presentation::TPresentable& surface) { FScheduled.erase(&surface); }
  // Sends the batch when the compositor has repainted since the last (the connection calls it
  // before each flush).
  void SendIfDue();

  // For tests: how many batches went out.
  int BatchesSent() const { return FBatchesSent; }

 private:
  static void FrameDone(void* data, wl_callback* callback, uint32_t time);
  void Repainted();

  TWaylandConnection& FConnection;
  wl_surface* FPaced;
  std::function<void()> FCommitLayers;
  std::unordered_set<presentation::TPresentable*> FScheduled;
  wl_callback* FFrameCallback = nullptr;
  QTimer FLateRepaint;
  int FBatchesSent = 0;
};
