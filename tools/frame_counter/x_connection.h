// The X connection of the tools in this folder, and readable X errors.

#pragma once

#include <xcb/xcb.h>

#include <stdexcept>
#include <string>

// "BadWindow (3) for resource 0x1400007 in request 2.0": what went wrong, on what, in which
// request (major.minor opcode).
std::string DescribeXError(const xcb_generic_error_t& error);

// Throws when the connection has failed, naming what was being done.
void CheckConnection(xcb_connection_t* connection, const std::string& doing);

// Connects to $DISPLAY or throws, naming the display.
xcb_connection_t* ConnectToDisplay(int* screenNumber);

// The screen of that number on the connection.
xcb_screen_t* ScreenOf(xcb_connection_t* connection, int screenNumber);
