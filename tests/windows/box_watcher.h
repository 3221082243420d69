#pragma once
// Watches for message boxes of this process from a thread of its own, notes what each says and
// dismisses it with its OK button, so that a test on the GUI thread can run code that shows one.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wine_test {

struct SeenBox {
  std::string caption;
  std::string text;
  bool hasIcon;
};

class BoxWatcher {
 public:
  BoxWatcher();
  ~BoxWatcher();
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;

  std::vector<SeenBox> Seen() const;
  size_t Count() const;

 private:
  void Watch();

  mutable std::mutex FMutex;
  std::vector<SeenBox> FSeen;
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

}  // namespace wine_test
