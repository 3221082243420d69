// The X connection of the tools in this folder, and readable X errors.

#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

// Owns what xcb hands out with malloc: replies, events.
struct FreeDeleter {
  void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using XcbOwned = std::unique_ptr<T, FreeDeleter>;

// "BadWindow (3) for resource 0x1400007 in request 2.0": what went wrong, on what, in which
// request (major.minor opcode).
std::string DescribeXError(const xcb_generic_error_t& error);

// Throws when the connection has failed, naming what was being done.
void CheckConnection(xcb_connection_t* connection, const std::string& doing);

// Connects to $DISPLAY or throws, naming the display.
xcb_connection_t* ConnectToDisplay(int* screenNumber);

// The screen of that number on the connection.
xcb_screen_t* ScreenOf(xcb_connection_t* connection, int screenNumber);

// Throws, naming what was being done, when the checked request failed.
void CheckRequest(xcb_connection_t* connection, xcb_void_cookie_t cookie, const std::string& doing);

// Waits for the window's MapNotify (the window must select StructureNotify): a managed window
// is mapped once the window manager lets it be. Throws on an X error meanwhile.
void WaitUntilMapped(xcb_connection_t* connection, xcb_window_t window);
