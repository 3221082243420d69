#pragma once
// No exception crosses back into Qt's event loop: what a handler raises is shown by the
// application's default exception report (or written to stderr when there is no application
// object), and the event counts as handled.

#include "platform/linux/backend.h"

void ReportCurrentException() noexcept;

template <class Handler>
void RunGuarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    ReportCurrentException();
  }
}
