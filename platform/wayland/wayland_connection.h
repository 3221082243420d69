#pragma once
// The program's own connection to the Wayland compositor, beside Qt's (Qt stays on X11 through
// Xwayland): the globals the cockroaches need, bound once, and the connection's events
// dispatched from Qt's event loop, with the requests flushed before the loop waits.

#include "platform/linux/backend.h"

#include <wayland-client.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;
struct kde_output_order_v1;
struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct zwlr_layer_shell_v1;

class TWaylandConnection {
 public:
  // Connects to the compositor that WAYLAND_DISPLAY names and binds what the cockroaches need:
  // wl_compositor, wl_subcompositor, wl_shm, wl_seat, every wl_output (at least one) and
  // zwlr_layer_shell_v1. Null, with the reason in `whyNot`, when no compositor answers or it
  // lacks one of them.
  static std::unique_ptr<TWaylandConnection> Open(std::string& whyNot);
  ~TWaylandConnection();
  TWaylandConnection(const TWaylandConnection&) = delete;
  TWaylandConnection& operator=(const TWaylandConnection&) = delete;

  wl_display* Display() const { return FDisplay; }
  wl_compositor* Compositor() const { return FCompositor; }
  wl_subcompositor* Subcompositor() const { return FSubcompositor; }
  wl_shm* Shm() const { return FShm; }
  wl_seat* Seat() const { return FSeat; }
  // The output the cockroaches walk on: the primary one where the compositor says which
  // (KWin, through kde_output_order_v1), else the first it lists of those it still has (sway
  // lists its outputs in the order it enabled them, so this is the one it started with); null
  // while it has none.
  wl_output* Output() const;
  // Its scale: how many of its pixels make one of the compositor's logical pixels (2 on most
  // screens of about 200 dpi); 1 when the compositor does not say or has no output.
  int OutputScale() const;
  // Calls `changed` whenever an output comes or goes (a monitor plugged in or out, a laptop
  // docked or undocked), another becomes the primary, or an output's scale changes, once the
  // compositor has said so.
  void FollowOutputs(std::function<void()> changed) { FOutputsChanged = std::move(changed); }
  zwlr_layer_shell_v1* LayerShell() const { return FLayerShell; }
  // A surface's fractional scale, with the viewporter that shows a buffer at it: null where the
  // compositor does not offer both (its outputs' scales are then whole numbers).
  wp_fractional_scale_manager_v1* FractionalScales() const { return FViewporter != nullptr ? FFractionalScales : nullptr; }
  wp_viewporter* Viewporter() const { return FViewporter; }
  // Calls `handler` with the seat's capabilities (wl_seat_capability) now and whenever they
  // change: the seat announces them as soon as it is bound, before anyone else could listen.
  void FollowSeatCapabilities(std::function<void(uint32_t)> handler);

  // From now on the connection's events are dispatched from Qt's event loop. Each time the loop
  // is about to wait, and once after the events in hand when ScheduleFlush was called,
  // `beforeFlush` runs (commits are gathered there) and the requests go out. When the
  // connection fails, `broken` runs once with the reason, and nothing more is sent.
  void WatchFromEventLoop(std::function<void()> beforeFlush, std::function<void(const std::string&)> broken);
  // Requests were made: they go out once the events Qt holds now have been handled, so that
  // those of many cockroaches' ticks go together. (Waiting for the loop to block is not
  // enough: a loop that only processes the events in hand, as the start-up swarm's does,
  // never blocks.)
  void ScheduleFlush();
  // Before a burst of requests: sends those waiting and, while the compositor has not yet read
  // enough of what went before, waits (at most a few seconds) until it has. libwayland ends the
  // connection when a request finds the socket full, as it can while the compositor is busy
  // (KWin, when an output's scale changes). When the compositor reads nothing for that long,
  // the connection counts as broken.
  void MakeRoom();
  // Sends the requests and waits until the compositor has handled them, dispatching the events
  // that arrive meanwhile. Raises std::runtime_error with the reason when the connection fails.
  void Roundtrip();

 private:
  TWaylandConnection() = default;
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void GlobalRemove(void* data, wl_registry* registry, uint32_t name);
  static void SeatCapabilities(void* data, wl_seat* seat, uint32_t capabilities);
  static void OutputScaled(void* data, wl_output* output, int32_t factor);
  static void OutputNamed(void* data, wl_output* output, const char* name);
  static void OrderedOutput(void* data, kde_output_order_v1* order, const char* name);
  static void OrderDone(void* data, kde_output_order_v1* order);
  // What is missing, in words; empty when nothing is.
  std::string Missing() const;
  // Why the connection failed, from the error libwayland keeps.
  std::string Failure() const;
  void Dispatch();
  void FlushGathered();
  void Flush();
  void Break(const std::string& reason = "");

  wl_display* FDisplay = nullptr;
  wl_registry* FRegistry = nullptr;
  wl_compositor* FCompositor = nullptr;
  wl_subcompositor* FSubcompositor = nullptr;
  wl_shm* FShm = nullptr;
  wl_seat* FSeat = nullptr;
  uint32_t FSeatCapabilities = 0;
  std::function<void(uint32_t)> FSeatCapabilitiesHandler;
  struct TOutput {
    TWaylandConnection* Owner = nullptr;
    uint32_t Name = 0;  // of the global
    wl_output* Proxy = nullptr;
    int Scale = 1;
    std::string Connector;  // the output's own name (wl_output 4), as the order names it
  };
  const TOutput* Chosen() const;
  // In the order the compositor announced them; each one's address is its listener's data.
  std::vector<std::unique_ptr<TOutput>> FOutputs;
  std::function<void()> FOutputsChanged;
  // The outputs in the order of their priority, the primary first, as the compositor last
  // said it, and the list it is saying.
  kde_output_order_v1* FOutputOrder = nullptr;
  std::vector<std::string> FOrder;
  std::vector<std::string> FOrderComing;
  zwlr_layer_shell_v1* FLayerShell = nullptr;
  wp_fractional_scale_manager_v1* FFractionalScales = nullptr;
  wp_viewporter* FViewporter = nullptr;

  std::unique_ptr<QSocketNotifier> FReadable;
  std::unique_ptr<QSocketNotifier> FWritable;
  std::function<void()> FBeforeFlush;
  std::function<void(const std::string&)> FBroken;
  bool FFailed = false;
  bool FFlushScheduled = false;
};
