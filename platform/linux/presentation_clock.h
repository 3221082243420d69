#pragma once
// Sends what the cockroach windows changed to the X server together, once per refresh of the
// display: a window that stepped twice between two refreshes shows only the second step, which
// is all the screen could have shown; the compositor repaints once for all of them; and the
// server gets one batch of requests instead of a flush per step and window.
//
// A batch goes out only once the server has handled the one before: a server that cannot keep
// up (hundreds of cockroaches on a slow machine) sees fewer, later batches, with the newest
// state of each window, and the program never waits for it.

#include "platform/linux/backend.h"

namespace presentation {

// A window whose changes wait for the next refresh.
class TPresentable {
 public:
  // Sends the window's changes since its last presentation (without flushing).
  virtual void PresentChanges() = 0;

 protected:
  ~TPresentable() = default;
};

// `window` has changes for the next refresh. Scheduling it again before then changes nothing.
void Schedule(TPresentable& window);
// `window` goes away: it is not presented again.
void Cancel(TPresentable& window);

// True while some window waits for the next refresh (tests wait for it to pass).
bool HasScheduled();

}  // namespace presentation
