/*
 * Keeps one process-wide handler list behind the functions for adding, removing and notifying.
 */
#include "platform/desktop_change.h"

#include <utility>

#include "base/handler_list.h"
#include "platform/desktop.h"

namespace {

THandlerList& Handlers() {
  // Built on first use, so handlers can register even during static initialisation.
  static THandlerList handlers;
  return handlers;
}

}  // namespace

int AddDesktopChangeHandler(std::function<void()> handler) { return Handlers().Add(std::move(handler)); }

void RemoveDesktopChangeHandler(int id) { Handlers().Remove(id); }

void NotifyDesktopChange() { Handlers().CallAll(); }
