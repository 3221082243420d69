#pragma once
// Handlers called when something happens, each under an id to remove it by. A call of them all
// meets every handler that is still there when its turn comes, once, and none added meanwhile:
// a handler may add and remove handlers, itself included (an object freed by an earlier
// handler has removed its own, which is then not called).

#include <functional>
#include <map>
#include <utility>

class THandlerList {
 public:
  int Add(std::function<void()> handler) {
    const int id = FNextId++;
    FHandlers.emplace(id, std::move(handler));
    return id;
  }
  void Remove(int id) { FHandlers.erase(id); }

  void CallAll() {
    // Ids only grow: walking them in order from the last one called finds each handler still
    // there once, and stops before those added meanwhile.
    const int last = FNextId;
    for (auto next = FHandlers.begin(); next != FHandlers.end() && next->first < last;) {
      const int id = next->first;
      const std::function<void()> handler = next->second;
      handler();
      next = FHandlers.upper_bound(id);
    }
  }

 private:
  std::map<int, std::function<void()>> FHandlers;
  int FNextId = 1;
};
