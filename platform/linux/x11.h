#pragma once
// The X display as the Linux backend uses it: Qt's own connection (so that requests of Qt and
// of ours reach the server in order), the root window, atoms, and the X events that arrive
// for the program.

#include "platform/linux/backend.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace x11 {

// Qt's connection to the X server. Raises std::runtime_error when the program does not run on
// an X display (a Wayland session without XWayland, say).
xcb_connection_t* Connection();
xcb_window_t Root();
// The number of the screen the program runs on (the n of _NET_WM_CM_Sn).
int ScreenNumber();

// The first event code of the XFixes extension, once the program has said which version it
// speaks (the extension answers no other request before that). Raises std::runtime_error,
// naming `purpose`, when the server lacks the extension.
uint8_t XFixesEventBase(const std::string& purpose);

// The atom called `name`, made on first use and remembered.
xcb_atom_t Atom(const std::string& name);

// A 32-bit property of a window of the given type: the values, or none when the window does
// not have it in that type and format.
std::vector<uint32_t> Property32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
// The same for a list of cardinals.
std::vector<uint32_t> CardinalProperty(xcb_window_t window, xcb_atom_t property);
// The same for a list of atoms.
std::vector<uint32_t> AtomProperty(xcb_window_t window, xcb_atom_t property);

// Adds `mask` to the events this program receives for the root window.
void SelectRootEvents(uint32_t mask);

// Calls `handler` for every X event that reaches the program, before Qt handles it. Returns
// an id for RemoveEventHandler.
int AddEventHandler(std::function<void(const xcb_generic_event_t&)> handler);
void RemoveEventHandler(int id);

// Asks the window manager to change a mapped window, as the freedesktop window-manager hints
// say: a client message of `type` (_NET_WM_STATE, _NET_WM_DESKTOP) with up to five values.
void AskWindowManager(xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> values);

}  // namespace x11
