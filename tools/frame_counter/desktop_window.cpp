// desktop_window COLOUR: shows a desktop window (_NET_WM_WINDOW_TYPE_DESKTOP) over the whole
// screen, filled with COLOUR (#rrggbb), prints its window id (0x...) once it is mapped, and
// keeps it until SIGTERM or SIGINT.
//
// Desktop environments draw their desktop in such a window, and toys that draw "on the root"
// (xpenguins --id) draw into it there. On a composited display that is the only way for them to
// be seen: the compositor's overlay window covers the root, so whatever is drawn on the root
// itself is clipped away and never reaches the screen.

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "x_connection.h"

namespace {

volatile sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

uint32_t ParseColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    throw std::invalid_argument("COLOUR must look like #3a6ea5, not '" + text + "'");
  return static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  XcbOwned<xcb_intern_atom_reply_t> reply{
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr)};
  if (!reply) throw std::runtime_error(std::string("cannot intern the atom ") + name);
  return reply->atom;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: desktop_window COLOUR   (COLOUR as #rrggbb)\n");
    return 2;
  }
  try {
    const uint32_t colour = ParseColour(argv[1]);
    int screenNumber = 0;
    xcb_connection_t* connection = ConnectToDisplay(&screenNumber);
    const xcb_screen_t& screen = *ScreenOf(connection, screenNumber);
    if (screen.root_depth != 24) throw std::runtime_error("the screen's depth is " + std::to_string(screen.root_depth) + ", not 24");

    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[] = {colour, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    CheckRequest(connection,
                 xcb_create_window_checked(connection, XCB_COPY_FROM_PARENT, window, screen.root, 0, 0,
                                           screen.width_in_pixels, screen.height_in_pixels, 0,
                                           XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
                                           XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values),
                 "cannot create the desktop window");
    static const char kClass[] = "desktop_window\0DesktopWindow";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof kClass, kClass);
    const xcb_atom_t desktopType = Atom(connection, "_NET_WM_WINDOW_TYPE_DESKTOP");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &desktopType);
    CheckRequest(connection, xcb_map_window_checked(connection, window), "cannot map the desktop window");
    WaitUntilMapped(connection, window);
    std::printf("0x%x\n", window);
    std::fflush(stdout);

    struct sigaction stop {};
    stop.sa_handler = RequestStop;
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGINT, &stop, nullptr);
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!stopRequested) {
      // Events are read only to notice a lost connection.
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
      CheckConnection(connection, "showing the desktop window");
      if (poll(&descriptor, 1, -1) < 0 && errno != EINTR)
        throw std::runtime_error(std::string("waiting for X events: ") + std::strerror(errno));
    }
    xcb_disconnect(connection);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "desktop_window: %s\n", error.what());
    return 1;
  }
}
