/*
 * Talks to the X server over the connection that Qt already holds, so a running Qt application on
 * the X platform is a precondition. Queries send a request, wait for its reply and free that reply
 * when it leaves scope; a failed one gives a null reply. Events travel the other way: Qt's native
 * event filter hands them to the hub, which calls the registered handlers. Root window events
 * arrive only if some code on this connection has selected them, which SelectRootEvents does.
 */
#include "platform/linux/x11.h"

#include <xcb/xfixes.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace x11 {
namespace {

// Ids count up from 1 and order the map, so handlers run in the order they were added. One removed
// during a dispatch still gets the current event, because the copy holds it.
class TEventHub : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    // A handler may remove itself (or another): run a copy.
    const auto handlers = FHandlers;
    for (const auto& [id, handler] : handlers) handler(*static_cast<const xcb_generic_event_t*>(message));
    // False lets Qt go on to process the event itself; true would swallow it.
    return false;
  }

  int Add(std::function<void(const xcb_generic_event_t&)> handler) {
    if (FHandlers.empty() && !FInstalled) {
      // Installed with the first handler, so the application object must exist by then. It stays
      // installed when the handlers are gone.
      QCoreApplication::instance()->installNativeEventFilter(this);
      FInstalled = true;
    }
    FHandlers.emplace(++FLastId, std::move(handler));
    return FLastId;
  }
  void Remove(int id) { FHandlers.erase(id); }

 private:
  std::map<int, std::function<void(const xcb_generic_event_t&)>> FHandlers;
  int FLastId = 0;
  bool FInstalled = false;
};

TEventHub& Hub() {
  static TEventHub hub;
  return hub;
}

QNativeInterface::QX11Application& X11Application() {
  auto* application = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (application == nullptr)
    throw std::runtime_error("Skitterling needs an X display; the window system here is '" +
                             (qGuiApp != nullptr ? QGuiApplication::platformName().toStdString() : std::string("none")) +
                             "'");
  return *application;
}

}  // namespace

xcb_connection_t* Connection() { return X11Application().connection(); }

int ScreenNumber() {
  // Qt opens the display that DISPLAY names; its screen part (the 1 of ":0.1") picks the
  // screen, 0 when there is none.
  const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
  // The dot is looked for only after the last colon, so dots in a host name do not count:
  // "my.host:0" gives 0 and "my.host:0.1" gives 1.
  const size_t colon = display.rfind(':');
  const size_t dot = colon == std::string::npos ? std::string::npos : display.find('.', colon);
  return dot == std::string::npos ? 0 : std::atoi(display.c_str() + dot + 1);
}

xcb_window_t Root() {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(Connection()));
  // Screens can only be stepped through in order: screen 1 takes one step from the first.
  for (int index = 0; index < ScreenNumber() && screens.rem > 0; ++index) xcb_screen_next(&screens);
  return screens.data->root;
}

uint8_t XFixesEventBase(const std::string& purpose) {
  xcb_connection_t* connection = Connection();
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
  if (xfixes == nullptr || !xfixes->present)
    throw std::runtime_error("The X server lacks the XFIXES extension, needed " + purpose);
  // XFIXES expects a client to state its version before it uses other requests. The static
  // initialiser does this once, on the first call that finds the extension.
  static const bool versionSaid = [connection] {
    free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
    return true;
  }();
  (void)versionSaid;
  // The server assigns extension event numbers at run time, so a handler adds the event's own
  // offset to this base.
  return xfixes->first_event;
}

xcb_atom_t Atom(const std::string& name) {
  static std::unordered_map<std::string, xcb_atom_t> atoms;
  if (const auto found = atoms.find(name); found != atoms.end()) return found->second;
  xcb_connection_t* connection = Connection();
  // The 0 has the server create an atom that does not exist yet. Atoms keep their number while the
  // server runs, so each name needs just one round trip.
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &free);
  if (!reply) throw std::runtime_error("The X server did not give the atom " + name);
  atoms.emplace(name, reply->atom);
  return reply->atom;
}

std::vector<uint32_t> Property32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  xcb_connection_t* connection = Connection();
  const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 1024);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(xcb_get_property_reply(connection, cookie, nullptr), &free);
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  // The value length is in bytes: 12 bytes make 3 values. The 1024 in the request counts 32-bit
  // units, so at most 4096 bytes are read.
  return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

std::vector<uint32_t> CardinalProperty(xcb_window_t window, xcb_atom_t property) {
  return Property32(window, property, XCB_ATOM_CARDINAL);
}

std::vector<uint32_t> AtomProperty(xcb_window_t window, xcb_atom_t property) {
  return Property32(window, property, XCB_ATOM_ATOM);
}

void SelectRootEvents(uint32_t mask) {
  xcb_connection_t* connection = Connection();
  // Each client has its own event mask on the root: keep what Qt asked for.
  const auto cookie = xcb_get_window_attributes(connection, Root());
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> reply(
      xcb_get_window_attributes_reply(connection, cookie, nullptr), &free);
  const uint32_t current = reply ? reply->your_event_mask : 0;
  if ((current & mask) == mask) return;
  const uint32_t events = current | mask;
  xcb_change_window_attributes(connection, Root(), XCB_CW_EVENT_MASK, &events);
  // xcb buffers requests; without the flush the new mask could wait until something else is sent.
  xcb_flush(connection);
}

int AddEventHandler(std::function<void(const xcb_generic_event_t&)> handler) { return Hub().Add(std::move(handler)); }

void RemoveEventHandler(int id) { Hub().Remove(id); }

void AskWindowManager(xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> values) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = type;
  // The message has room for five values. Fewer leave the rest zero from the initialiser, and more
  // are cut off.
  std::copy_n(values.begin(), std::min<size_t>(values.size(), 5), message.data.data32);
  xcb_send_event(Connection(), 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
}

}  // namespace x11
