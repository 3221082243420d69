/*
 * Keeps a flag for whether the screen's compositing manager selection has an owner, and calls the
 * registered handlers when it flips. The one TWatch is made by the first call of any public
 * function, so the X connection must be usable by then. It asks the server once for the starting
 * state, and X events passed to Handle update it from there on.
 */
#include "platform/linux/compositor.h"

#include <xcb/xfixes.h>

#include <memory>
#include <string>

#include "base/handler_list.h"
#include "platform/linux/x11.h"

namespace compositor {
namespace {

class TWatch {
 public:
  TWatch() {
    xcb_connection_t* connection = x11::Connection();
    FSelection = x11::Atom("_NET_WM_CM_S" + std::to_string(x11::ScreenNumber()));
    FEventBase = x11::XFixesEventBase("to follow the compositing manager");
    // Events are selected before the owner is asked for: a manager starting in between is then
    // still reported, where the other order could miss it.
    xcb_xfixes_select_selection_input(connection, x11::Root(), FSelection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    const auto cookie = xcb_get_selection_owner(connection, FSelection);
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> reply(
        xcb_get_selection_owner_reply(connection, cookie, nullptr), &free);
    FRunning = reply && reply->owner != XCB_NONE;
    x11::AddEventHandler([this](const xcb_generic_event_t& event) { Handle(event); });
  }

  bool Running() const { return FRunning; }

  THandlerList& Handlers() { return FHandlers; }

 private:
  void Handle(const xcb_generic_event_t& event) {
    // The mask removes the bit that marks events sent by another client.
    if ((event.response_type & 0x7f) != FEventBase + XCB_XFIXES_SELECTION_NOTIFY) return;
    const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event);
    if (notify.selection != FSelection) return;
    const bool running = notify.owner != XCB_NONE;
    // One manager replacing another changes the owner but not the answer, so no handler is called.
    if (running == FRunning) return;
    // Set before the handlers run, so that Running() gives them the new state.
    FRunning = running;
    FHandlers.CallAll();
  }

  THandlerList FHandlers;
  xcb_atom_t FSelection = XCB_NONE;
  uint8_t FEventBase = 0;
  bool FRunning = false;
};

TWatch& Watch() {
  static TWatch watch;
  return watch;
}

}  // namespace

bool Running() { return Watch().Running(); }

int AddChangeHandler(std::function<void()> handler) { return Watch().Handlers().Add(std::move(handler)); }

void RemoveChangeHandler(int id) { Watch().Handlers().Remove(id); }

}  // namespace compositor
