/*
 * Opens the X connection and turns its two kinds of failure into exceptions. A broken connection
 * shows as a lasting nonzero state that is polled after the fact, while a request the server
 * refuses comes back as an error packet, either through its checked cookie or among the events.
 * Both paths end in a std::runtime_error whose text comes from the two lookup functions at the
 * top. Nothing here keeps state: the connection belongs to the caller, who disconnects it.
 */
#include "x_connection.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* ErrorName(uint8_t code) {
  // The core protocol's error codes; extensions' codes follow from their first error.
  static const char* const kNames[] = {"Success",    "BadRequest", "BadValue",     "BadWindow",
                                       "BadPixmap",  "BadAtom",    "BadCursor",    "BadFont",
                                       "BadMatch",   "BadDrawable", "BadAccess",   "BadAlloc",
                                       "BadColor",   "BadGC",      "BadIDChoice",  "BadName",
                                       "BadLength",  "BadImplementation"};
  // Codes index the table directly, so 3 gives "BadWindow"; 17 is the last entry, and 18 or more
  // falls to the extension text.
  return code < sizeof kNames / sizeof kNames[0] ? kNames[code] : "extension error";
}

const char* ConnectionErrorText(int code) {
  switch (code) {
    case XCB_CONN_ERROR: return "socket, pipe or stream error";
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED: return "extension not supported";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT: return "out of memory";
    case XCB_CONN_CLOSED_REQ_LEN_EXCEED: return "request longer than the server accepts";
    case XCB_CONN_CLOSED_PARSE_ERR: return "cannot parse the display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN: return "no such screen on the display";
    default: return "connection error";
  }
}

}  // namespace

std::string DescribeXError(const xcb_generic_error_t& error) {
  char text[160];
  std::snprintf(text, sizeof text, "%s (%u) for resource 0x%x in request %u.%u",
                ErrorName(error.error_code), unsigned(error.error_code), unsigned(error.resource_id),
                unsigned(error.major_code), unsigned(error.minor_code));
  return text;
}

// Sees only a dead connection. The error of an unchecked request leaves this state at 0 and
// arrives as an event with response_type 0.
void CheckConnection(xcb_connection_t* connection, const std::string& doing) {
  if (const int code = xcb_connection_has_error(connection); code != 0)
    throw std::runtime_error("X connection lost while " + doing + ": " + ConnectionErrorText(code));
}

xcb_connection_t* ConnectToDisplay(int* screenNumber) {
  const char* display = std::getenv("DISPLAY");
  xcb_connection_t* connection = xcb_connect(nullptr, screenNumber);
  if (const int code = xcb_connection_has_error(connection); code != 0) {
    // xcb_connect returns an object even on failure, and it must still be released.
    xcb_disconnect(connection);
    throw std::runtime_error(std::string("cannot connect to the X display '") + (display ? display : "") +
                             "': " + ConnectionErrorText(code));
  }
  return connection;
}

xcb_screen_t* ScreenOf(xcb_connection_t* connection, int screenNumber) {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // Stops at the end of the list: with one screen, number 1 takes one step, leaves rem at 0 and
  // throws below.
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) throw std::runtime_error("the X display has no screen " + std::to_string(screenNumber));
  // Points into the connection's setup data, so it must not be used after xcb_disconnect.
  return screens.data;
}

void CheckRequest(xcb_connection_t* connection, xcb_void_cookie_t cookie, const std::string& doing) {
  // The cookie must come from a _checked request. This waits for the server's verdict; null means
  // success.
  if (XcbOwned<xcb_generic_error_t> error{xcb_request_check(connection, cookie)})
    throw std::runtime_error(doing + ": " + DescribeXError(*error));
}

void WaitUntilMapped(xcb_connection_t* connection, xcb_window_t window) {
  for (;;) {
    // Events taken here are dropped, so a caller cannot find them in the queue later.
    XcbOwned<xcb_generic_event_t> event{xcb_wait_for_event(connection)};
    if (!event) {
      CheckConnection(connection, "waiting for a window to be mapped");
      throw std::runtime_error("the X connection closed before the window was mapped");
    }
    // The top bit marks an event sent by another client with SendEvent; without it the type
    // compares cleanly, and 0 is an error.
    const uint8_t type = event->response_type & ~0x80;
    if (type == 0)
      throw std::runtime_error("X error before the window was mapped: " +
                               DescribeXError(*reinterpret_cast<xcb_generic_error_t*>(event.get())));
    if (type == XCB_MAP_NOTIFY && reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window == window) return;
  }
}
