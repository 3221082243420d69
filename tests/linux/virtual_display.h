#pragma once
// The virtual desktop that the test run started (scripts/x-desktop.sh): its display for this
// process, and a connection of the test's own to it.

#include <xcb/xcb.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

// Points DISPLAY at the desktop named by SKIT_DESKTOP_STATE; false (after saying why) when there
// is none.
inline bool UseVirtualDesktop() {
  const char* state = std::getenv("SKIT_DESKTOP_STATE");
  std::ifstream displayFile(std::string(state != nullptr ? state : "") + "/display");
  std::string display;
  if (!(displayFile >> display)) {
    std::cerr << "No virtual desktop: SKIT_DESKTOP_STATE must name the state folder of scripts/x-desktop.sh\n";
    return false;
  }
  setenv("DISPLAY", (":" + display).c_str(), 1);
  return true;
}

// Opens the display of DISPLAY and gives its root window.
inline xcb_connection_t* ConnectToDisplay(xcb_window_t& root) {
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    throw std::runtime_error("the test cannot open the X display");
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int index = 0; index < screen; ++index) xcb_screen_next(&screens);
  root = screens.data->root;
  return connection;
}
