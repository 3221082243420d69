/*
 * Opens a private connection to the Wayland compositor, binds the globals it finds there and then
 * keeps the connection running from Qt's event loop. Open does the start-up by blocking
 * roundtrips; the static listener functions fill in the connection's fields and its list of
 * outputs, and go on doing so when outputs change later. After WatchFromEventLoop, socket
 * notifiers drive Dispatch and Flush, and FlushGathered lets the owner add its commits just before
 * requests go out. Failures in that phase end in Break, whose FFailed flag turns the later sending
 * and dispatching calls into no-ops.
 */
#include "platform/wayland/wayland_connection.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "fractional-scale-v1-client-protocol.h"
#include "kde-output-order-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "platform/wayland/layer_shell_protocol.h"

namespace {

// The versions the program speaks: damage_buffer came with wl_compositor 4, the output's scale
// with wl_output 2, its name with 4.
constexpr uint32_t kCompositorVersion = 4;
constexpr uint32_t kSubcompositorVersion = 1;
constexpr uint32_t kShmVersion = 1;
constexpr uint32_t kSeatVersion = 5;
// Raising a version needs a handler for each event it adds, as libwayland aborts on an event whose
// listener entry is null.
constexpr uint32_t kOutputVersion = 4;
// The wl_output version that brought the release request, which GlobalRemove may send only to an
// output bound at this version or above.
constexpr uint32_t kOutputReleaseVersion = 3;
constexpr uint32_t kOutputOrderVersion = 1;
constexpr uint32_t kLayerShellVersion = 1;
constexpr uint32_t kViewporterVersion = 1;
constexpr uint32_t kFractionalScaleVersion = 1;
// How long MakeRoom waits for a compositor that reads nothing.
constexpr std::chrono::seconds kRoomWait{10};

// Binds at the lower of the two versions: an output offered at 3 and wanted at 4 is bound at 3, a
// seat offered at 9 and wanted at 5 at 5. Asking for more than is offered is a protocol error;
// taking more than is wanted could bring events without a handler.
template <class Proxy>
Proxy* Bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t offered, uint32_t wanted) {
  return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

// For messages only; the connection itself is opened by libwayland's own lookup.
std::string DisplayName() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return name != nullptr && name[0] != '\0' ? name : "wayland-0";
}

// These handlers do nothing, but the listeners need them: libwayland aborts when an event meets a
// null entry.
void SeatNameIgnored(void*, wl_seat*, const char*) {}
void OutputGeometryIgnored(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                           int32_t) {}
void OutputModeIgnored(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void OutputDoneIgnored(void*, wl_output*) {}
void OutputDescriptionIgnored(void*, wl_output*, const char*) {}

}  // namespace

// Each early return destroys the half-made connection, and the destructor disconnects it. The
// object is on the heap, so the address given to the listeners stays good when the unique_ptr is
// handed to the caller.
std::unique_ptr<TWaylandConnection> TWaylandConnection::Open(std::string& whyNot) {
  std::unique_ptr<TWaylandConnection> connection(new TWaylandConnection);
  connection->FDisplay = wl_display_connect(nullptr);
  if (connection->FDisplay == nullptr) {
    whyNot = "no Wayland compositor answers at '" + DisplayName() + "' (" + std::strerror(errno) + ")";
    return nullptr;
  }
  // Static because libwayland keeps the pointer to the listener, not a copy; the same goes for the
  // listeners in Global.
  static const wl_registry_listener registryListener = {&TWaylandConnection::Global, &TWaylandConnection::GlobalRemove};
  connection->FRegistry = wl_display_get_registry(connection->FDisplay);
  wl_registry_add_listener(connection->FRegistry, &registryListener, connection.get());
  try {
    // The globals, then what the output bound says of itself.
    connection->Roundtrip();
    // The first roundtrip runs Global, which binds; the events of the objects bound there (scale,
    // names, order, seat capabilities) are sure to be in only after this second one.
    connection->Roundtrip();
  } catch (const std::exception& error) {
    whyNot = error.what();
    return nullptr;
  }
  whyNot = connection->Missing();
  if (!whyNot.empty()) return nullptr;
  return connection;
}

// The notifiers go before the display, since disconnecting closes the descriptor they watch.
// FReadable is also the context of the aboutToBlock connection and of queued flushes, so its end
// cancels both and none runs on a dead object. FDisplay is null when Open could not connect.
TWaylandConnection::~TWaylandConnection() {
  // Everything the program made on the connection goes with it.
  FReadable.reset();
  FWritable.reset();
  if (FDisplay != nullptr) wl_display_disconnect(FDisplay);
}

// Runs for each global announced, at start-up and later, as when a monitor is plugged in. A
// wl_compositor below version 4 stays unbound, so Missing reports it. Only the first seat is
// taken, while every output is kept.
void TWaylandConnection::Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                                uint32_t version) {
  auto& self = *static_cast<TWaylandConnection*>(data);
  const std::string offered = interface;
  if (offered == wl_compositor_interface.name && version >= kCompositorVersion) {
    self.FCompositor = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, kCompositorVersion);
  } else if (offered == wl_subcompositor_interface.name) {
    self.FSubcompositor =
        Bind<wl_subcompositor>(registry, name, wl_subcompositor_interface, version, kSubcompositorVersion);
  } else if (offered == wl_shm_interface.name) {
    self.FShm = Bind<wl_shm>(registry, name, wl_shm_interface, version, kShmVersion);
  } else if (offered == wl_seat_interface.name && self.FSeat == nullptr) {
    self.FSeat = Bind<wl_seat>(registry, name, wl_seat_interface, version, kSeatVersion);
    static const wl_seat_listener seatListener = {&TWaylandConnection::SeatCapabilities, &SeatNameIgnored};
    wl_seat_add_listener(self.FSeat, &seatListener, &self);
  } else if (offered == wl_output_interface.name) {
    auto output = std::make_unique<TOutput>();
    // The output's listener gets the TOutput as its data, so this is its way back to the
    // connection.
    output->Owner = &self;
    output->Name = name;
    output->Proxy = Bind<wl_output>(registry, name, wl_output_interface, version, kOutputVersion);
    static const wl_output_listener outputListener = {&OutputGeometryIgnored,       &OutputModeIgnored,
                                                      &OutputDoneIgnored,           &TWaylandConnection::OutputScaled,
                                                      &TWaylandConnection::OutputNamed, &OutputDescriptionIgnored};
    wl_output_add_listener(output->Proxy, &outputListener, output.get());
    // The vector may move its pointers as it grows, but the TOutput itself stays where the
    // listener expects it.
    self.FOutputs.push_back(std::move(output));
    // The new output still has scale 1 and no connector name here, as its own events come later.
    // During Open no handler is set yet.
    if (self.FOutputsChanged) self.FOutputsChanged();
  } else if (offered == kde_output_order_v1_interface.name) {
    self.FOutputOrder =
        Bind<kde_output_order_v1>(registry, name, kde_output_order_v1_interface, version, kOutputOrderVersion);
    static const kde_output_order_v1_listener orderListener = {&TWaylandConnection::OrderedOutput,
                                                               &TWaylandConnection::OrderDone};
    kde_output_order_v1_add_listener(self.FOutputOrder, &orderListener, &self);
  } else if (offered == zwlr_layer_shell_v1_interface.name) {
    self.FLayerShell =
        Bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, kLayerShellVersion);
  } else if (offered == wp_viewporter_interface.name) {
    self.FViewporter = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, kViewporterVersion);
  } else if (offered == wp_fractional_scale_manager_v1_interface.name) {
    self.FFractionalScales = Bind<wp_fractional_scale_manager_v1>(
        registry, name, wp_fractional_scale_manager_v1_interface, version, kFractionalScaleVersion);
  }
}

// Only outputs are followed; the removal of another global finds no match and changes nothing.
void TWaylandConnection::GlobalRemove(void* data, wl_registry*, uint32_t name) {
  auto& self = *static_cast<TWaylandConnection*>(data);
  const auto gone = std::find_if(self.FOutputs.begin(), self.FOutputs.end(),
                                 [name](const std::unique_ptr<TOutput>& output) { return output->Name == name; });
  if (gone == self.FOutputs.end()) return;
  // Release tells the compositor that the output is no longer used; destroy, for older versions,
  // frees only the client's side.
  if (wl_output_get_version((*gone)->Proxy) >= kOutputReleaseVersion) {
    wl_output_release((*gone)->Proxy);
  } else {
    wl_output_destroy((*gone)->Proxy);
  }
  self.FOutputs.erase(gone);
  // Called after the erase, so that Output() already gives the next choice, or null.
  if (self.FOutputsChanged) self.FOutputsChanged();
}

// The value is kept as well as passed on, because it usually arrives in Open, before a handler
// exists.
void TWaylandConnection::SeatCapabilities(void* data, wl_seat*, uint32_t capabilities) {
  auto& self = *static_cast<TWaylandConnection*>(data);
  self.FSeatCapabilities = capabilities;
  if (self.FSeatCapabilitiesHandler) self.FSeatCapabilitiesHandler(capabilities);
}

void TWaylandConnection::OutputScaled(void* data, wl_output*, int32_t factor) {
  auto& output = *static_cast<TOutput*>(data);
  // Reports real changes only: going from 1 to 2 calls the handler, a repeated 2 does not. Factors
  // below 1 are ignored.
  if (factor < 1 || factor == output.Scale) return;
  output.Scale = factor;
  if (output.Owner->FOutputsChanged) output.Owner->FOutputsChanged();
}

void TWaylandConnection::OutputNamed(void* data, wl_output*, const char* name) {
  static_cast<TOutput*>(data)->Connector = name;
}

// Names gather in FOrderComing until OrderDone, so Chosen does not see a half-told order.
void TWaylandConnection::OrderedOutput(void* data, kde_output_order_v1*, const char* name) {
  static_cast<TWaylandConnection*>(data)->FOrderComing.emplace_back(name);
}

void TWaylandConnection::OrderDone(void* data, kde_output_order_v1*) {
  auto& self = *static_cast<TWaylandConnection*>(data);
  self.FOrder = std::move(self.FOrderComing);
  // A moved-from vector has no promised content; clearing it makes the next list start empty.
  self.FOrderComing.clear();
  if (self.FOutputsChanged) self.FOutputsChanged();
}

// Takes the first name in the order that belongs to a present output: with the order DP-1,
// HDMI-A-1 and only HDMI-A-1 connected, that one. Without a match, or without an order, it is the
// output announced first.
const TWaylandConnection::TOutput* TWaylandConnection::Chosen() const {
  for (const std::string& name : FOrder)
    for (const auto& output : FOutputs)
      if (output->Connector == name) return output.get();
  return FOutputs.empty() ? nullptr : FOutputs.front().get();
}

wl_output* TWaylandConnection::Output() const {
  const TOutput* chosen = Chosen();
  return chosen != nullptr ? chosen->Proxy : nullptr;
}

int TWaylandConnection::OutputScale() const {
  const TOutput* chosen = Chosen();
  return chosen != nullptr ? chosen->Scale : 1;
}

// The handler must not be empty, as it is called at once; it gets 0 if the seat has announced
// nothing yet.
void TWaylandConnection::FollowSeatCapabilities(std::function<void(uint32_t)> handler) {
  FSeatCapabilitiesHandler = std::move(handler);
  FSeatCapabilitiesHandler(FSeatCapabilities);
}

// Names what is lacking, separated by commas, as in "wl_shm, zwlr_layer_shell_v1". The output
// order, viewporter and fractional scales are optional and so not checked.
std::string TWaylandConnection::Missing() const {
  std::string missing;
  const auto need = [&](const void* global, const char* name) {
    if (global != nullptr) return;
    missing += missing.empty() ? "" : ", ";
    missing += name;
  };
  need(FCompositor, "wl_compositor (version 4)");
  need(FSubcompositor, wl_subcompositor_interface.name);
  need(FShm, wl_shm_interface.name);
  need(FSeat, wl_seat_interface.name);
  need(Output(), wl_output_interface.name);
  need(FLayerShell, zwlr_layer_shell_v1_interface.name);
  if (missing.empty()) return "";
  return "the Wayland compositor at '" + DisplayName() + "' does not offer " + missing;
}

// EPROTO means the compositor sent a protocol error, whose object and code say more than the errno
// text would.
std::string TWaylandConnection::Failure() const {
  const int error = wl_display_get_error(FDisplay);
  if (error == EPROTO) {
    const wl_interface* interface = nullptr;
    uint32_t id = 0;
    const uint32_t code = wl_display_get_protocol_error(FDisplay, &interface, &id);
    return "the Wayland compositor at '" + DisplayName() + "' ended the connection: protocol error " +
           std::to_string(code) + " on " + (interface != nullptr ? interface->name : "an unknown object") + " " +
           std::to_string(id);
  }
  // Falls back on errno when libwayland has kept no error, so callers must get here before another
  // call overwrites it.
  return "the connection to the Wayland compositor at '" + DisplayName() + "' broke (" +
         std::strerror(error != 0 ? error : errno) + ")";
}

void TWaylandConnection::Roundtrip() {
  if (wl_display_roundtrip(FDisplay) < 0) throw std::runtime_error(Failure());
}

// Needs a Qt event dispatcher in the calling thread. Until this is called FReadable is null and
// ScheduleFlush does nothing.
void TWaylandConnection::WatchFromEventLoop(std::function<void()> beforeFlush,
                                            std::function<void(const std::string&)> broken) {
  FBeforeFlush = std::move(beforeFlush);
  FBroken = std::move(broken);
  const int fd = wl_display_get_fd(FDisplay);
  FReadable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(FReadable.get(), &QSocketNotifier::activated, [this] { Dispatch(); });
  // A full socket takes the rest of the requests once it can.
  FWritable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
  FWritable->setEnabled(false);
  QObject::connect(FWritable.get(), &QSocketNotifier::activated, [this] { Flush(); });
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   FReadable.get(), [this] { FlushGathered(); });
}

void TWaylandConnection::ScheduleFlush() {
  // Many calls before the queued one runs share a single flush.
  if (FFlushScheduled || !FReadable) return;
  FFlushScheduled = true;
  QMetaObject::invokeMethod(FReadable.get(), [this] { FlushGathered(); }, Qt::QueuedConnection);
}

void TWaylandConnection::FlushGathered() {
  // Cleared first, so that a ScheduleFlush made from within the callback queues another pass.
  FFlushScheduled = false;
  if (FFailed) return;
  if (FBeforeFlush) FBeforeFlush();
  Flush();
}

void TWaylandConnection::Dispatch() {
  if (FFailed) return;
  if (wl_display_dispatch(FDisplay) < 0) Break();
}

void TWaylandConnection::Flush() {
  if (FFailed) return;
  // Events may already have been read into the queue by another call; the socket would not turn
  // readable for them, so they are handled here before the loop sleeps.
  if (wl_display_dispatch_pending(FDisplay) < 0) return Break();
  const int sent = wl_display_flush(FDisplay);
  if (sent < 0 && errno != EAGAIN) return Break();
  // Watches for writability only while requests are left over (EAGAIN). A socket with room is
  // writable all the time, and the notifier would keep waking the loop.
  FWritable->setEnabled(sent < 0);
}

// Blocks the caller but dispatches no events, so no listener runs in the middle of its work. It
// returns normally on failure too, after Break.
void TWaylandConnection::MakeRoom() {
  if (FFailed) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + kRoomWait;
  pollfd socket = {wl_display_get_fd(FDisplay), POLLOUT, 0};
  for (;;) {
    const bool allSent = wl_display_flush(FDisplay) >= 0;
    if (!allSent && errno != EAGAIN) return Break();
    // Writable: a good part of the socket's buffer is free.
    socket.revents = 0;
    // The exact comparison turns down a socket that is writable but also reports an error or
    // hang-up.
    if (allSent && poll(&socket, 1, 0) == 1 && socket.revents == POLLOUT) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
      return Break("the Wayland compositor at '" + DisplayName() + "' has read nothing of the program's for " +
                   std::to_string(kRoomWait.count()) + " s");
    // Waits only for what remains of the one deadline: after 4 s of waiting, at most 6 s more. An
    // interrupted wait goes round again with the time left.
    const int ready = poll(&socket, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) return Break();
    if (ready > 0 && (socket.revents & (POLLERR | POLLHUP)) != 0) {
      // poll reports a hang-up without setting errno, which Failure may need for its text.
      errno = EPIPE;
      return Break();
    }
  }
}

// FFailed is set before the callback, so calls it makes back into the connection do nothing. The
// notifiers are turned off because a closed socket stays readable and would fire without end.
void TWaylandConnection::Break(const std::string& reason) {
  FFailed = true;
  if (FReadable) FReadable->setEnabled(false);
  if (FWritable) FWritable->setEnabled(false);
  if (FBroken) FBroken(reason.empty() ? Failure() : reason);
}
