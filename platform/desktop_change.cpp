#include "platform/desktop_change.h"

#include <map>
#include <utility>

#include "platform/desktop.h"

namespace {

std::map<int, std::function<void()>>& Handlers() {
  static std::map<int, std::function<void()>> handlers;
  return handlers;
}

int gNextId = 1;

}  // namespace

int AddDesktopChangeHandler(std::function<void()> handler) {
  const int id = gNextId++;
  Handlers().emplace(id, std::move(handler));
  return id;
}

void RemoveDesktopChangeHandler(int id) { Handlers().erase(id); }

void NotifyDesktopChange() {
  // Ids only grow, so walking them in order from the last one called meets every handler that
  // is still there once, and none added meanwhile.
  const int last = gNextId;
  for (auto next = Handlers().begin(); next != Handlers().end() && next->first < last;) {
    const int id = next->first;
    const std::function<void()> handler = next->second;
    handler();
    next = Handlers().upper_bound(id);
  }
}
