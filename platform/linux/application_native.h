#pragma once
// The application object on Linux: Qt's application, which owns the event loop and the
// connection to the display, and the loop that Run is in. The program has no window of its own
// here: each form is a window by itself, and the cockroaches keep out of the taskbar themselves.
// SIGTERM, SIGINT and the session manager's request to save before the session ends close the
// main form (or end the loop when there is none), from within the event loop.

#include "platform/linux/backend.h"

#include <QApplication>
#include <QEventLoop>

#include <memory>

struct TApplicationNative {
  // Makes Qt's application and starts watching for the end signals. Raises std::runtime_error
  // when there is no X display to run on.
  TApplicationNative();
  // Deletes what the event loop would still have deleted, then Qt's application; a late end
  // signal is ignored from then on.
  ~TApplicationNative();
  TApplicationNative(const TApplicationNative&) = delete;
  TApplicationNative& operator=(const TApplicationNative&) = delete;

  std::unique_ptr<QApplication> QtApplication;
  // The loop that Run is in, while it is.
  QEventLoop* Loop = nullptr;
};
