#include "platform/linux/display_connection.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Why xcb could not connect, from its error code and the errno it leaves behind.
std::string ConnectionFailure(int error, int systemError) {
  switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
      return "the name does not name an X server";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return "the X server has no such screen";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
      return "out of memory";
    case XCB_CONN_ERROR:
      if (systemError != 0) return std::string("no X server answers there (") + std::strerror(systemError) + ")";
      return "the X server refused or broke the connection";
    default:
      return "the connection failed (xcb error " + std::to_string(error) + ")";
  }
}

}  // namespace

void CheckDisplayOpens() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0')
    throw std::runtime_error("Skitterling needs an X display; DISPLAY is not set");
  errno = 0;
  // Given a place for the screen's number, xcb also checks that the server has that screen.
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(display, &screen);
  const int systemError = errno;
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  if (error != 0)
    throw std::runtime_error(std::string("Skitterling cannot open the X display '") + display +
                             "': " + ConnectionFailure(error, systemError));
}
