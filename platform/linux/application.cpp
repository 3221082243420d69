#include "platform/application.h"

#include <QMessageBox>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/exceptions.h"
#include "platform/form.h"
#include "platform/halt.h"
#include "platform/linux/application_native.h"
#include "platform/linux/display_connection.h"
#include "platform/linux/message_box.h"
#include "platform/linux/report_exception.h"
#include "platform/linux/screen_scale.h"
#include "platform/linux/x11_application.h"
#include "platform/settings_store.h"
#include "platform/wayland/display_path.h"

TApplication* Application = nullptr;

namespace {

std::string WithFullStop(std::string message) {
  if (!message.empty() && message.back() != '.') message += '.';
  return message;
}

// Qt keeps a reference to argc and the arguments for the application's life.
int gArgumentCount = 1;
char gProgramName[] = "skitterling";
char* gArguments[] = {gProgramName, nullptr};

// SIGTERM, SIGINT and SIGHUP reach the event loop through a pipe: the handler only writes a byte.
int gSignalPipe[2] = {-1, -1};

void SignalArrived(int) {
  const char byte = 1;
  const ssize_t written = write(gSignalPipe[1], &byte, 1);
  static_cast<void>(written);  // A full pipe already holds a request to end.
}

// The close command of the application window on Windows: the main form is closed, or the loop
// ends when there is none.
void CloseProgram() {
  RunGuarded([] {
    if (Application == nullptr) return;
    if (Application->MainForm() != nullptr) {
      Application->MainForm()->Close();
    } else {
      Application->Terminate();
    }
  });
}

// Closes the main form on the way out, which saves the settings. A save that fails goes to the
// error stream alone (nobody may be there to answer a box); false then.
bool CloseMainFormAtTheEnd() {
  try {
    if (Application->MainForm() != nullptr) Application->MainForm()->Close();
    return true;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", Application->Title().c_str(), WithFullStop(error.what()).c_str());
  } catch (...) {
    std::fprintf(stderr, "%s: Unknown exception.\n", Application->Title().c_str());
  }
  return false;
}

// A signal from the system ends the program whatever happens: the close saves, and a save that
// fails ends the program with kSaveFailedExitCode. Open message boxes are closed, so that their
// loops return and the program reaches its end, and none opens after this: a start-up that
// goes on and fails would otherwise wait in its error box with nothing left to close it.
void EndOnSignal() {
  if (Application == nullptr) return;
  if (!CloseMainFormAtTheEnd()) Halt(kSaveFailedExitCode);
  Application->Terminate();
  CloseMessageBoxes();
}

// Qt ends the process with exit(1) from inside the event loop when its X connection breaks (the
// X server went away: Xwayland or the session's compositor died, the session ended without a
// word), so the program's own end never runs. Run among exit's handlers, this closes the main
// form as an end signal would, saving the settings. The program's own ends free the application
// object before they exit and pass by here.
void EndOnForeignExit() {
  if (Application == nullptr) return;
  std::fprintf(stderr, "Skitterling: the display went away; the program ends.\n");
  // exit is under way and must not be called again: a failed save ends the process here.
  if (!CloseMainFormAtTheEnd()) _exit(kSaveFailedExitCode);
}

// Turns SIGTERM, SIGINT and SIGHUP into the end of the program, and the session manager's
// request to save before the session ends into a request to end it, handled in the event loop.
void WatchEndSignals(QApplication* parent) {
  if (pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) RaiseLastOSError("pipe2 for the end signals");
  auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, parent);
  QObject::connect(notifier, &QSocketNotifier::activated, parent, [] {
    char bytes[16];
    while (read(gSignalPipe[0], bytes, sizeof bytes) > 0) {
    }
    EndOnSignal();
  });
  QObject::connect(parent, &QGuiApplication::commitDataRequest, parent, [](QSessionManager&) { CloseProgram(); });
  struct sigaction action {};
  action.sa_handler = SignalArrived;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    if (sigaction(signal, &action, nullptr) != 0) RaiseLastOSError("sigaction for signal " + std::to_string(signal));
}

void IgnoreEndSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace

TApplicationNative::TApplicationNative() {
  TakeOverQtScaling();
  // Without an X display Qt would end the process; say why instead.
  CheckDisplayOpens();
  QtApplication = MakeX11Application(gArgumentCount, gArguments);
  // Closing the last visible window (a message box, say) does not end the program.
  QApplication::setQuitOnLastWindowClosed(false);
  WatchEndSignals(QtApplication.get());
  // The cockroaches' own way to the screen: the Wayland layer shell where chosen.
  wayland::StartIfChosen();
}

TApplicationNative::~TApplicationNative() {
  // Windows and timers freed from inside their own events are deleted by the event loop; it
  // does not run again, so delete them now, while the display connection is still open.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  wayland::Stop();
  QtApplication.reset();
  // The program is ending: a SIGTERM from now on has nothing left to close, and writing its
  // byte into a pipe without a reader would end the process with SIGPIPE instead of its code.
  IgnoreEndSignals();
  for (int& end : gSignalPipe) {
    if (end >= 0) close(end);
    end = -1;
  }
}

TApplication::TApplication() : TComponent(nullptr) {
  if (Application != nullptr) throw EComponentError("The application object exists already");
  // The backend keeps what it learnt of the display (the compositor, the work area, the
  // frames on the server) for the life of the process.
  static bool made = false;
  if (made) throw EComponentError("The Linux edition makes one application object per process");
  made = true;
  FNative = std::make_unique<TApplicationNative>();
  Application = this;
}

TApplication::~TApplication() {
  DestroyComponents();
  FNative.reset();
  Application = nullptr;
}

// The title captions the program's message boxes. It is not Qt's display name, which Qt would
// add to every window's caption.
void TApplication::SetTitle(const std::string& title) { FTitle = title; }

void TApplication::Run() {
  // Qt's own loop, which also deletes the windows and timers freed inside their events.
  QEventLoop loop;
  const QMetaObject::Connection quit =
      QObject::connect(FNative->QtApplication.get(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
  FNative->Loop = &loop;
  // Registered once start-up has made what the close touches (the tray icon and its bus
  // connection, the settings window): exit ends the static objects made before a handler only
  // after running it.
  static const bool foreignExitWatched = std::atexit(EndOnForeignExit) == 0;
  if (!foreignExitWatched)
    std::fprintf(stderr, "Skitterling: atexit refused a handler; if the display goes away, the settings are lost.\n");
  if (!FTerminated) loop.exec();
  FNative->Loop = nullptr;
  QObject::disconnect(quit);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

void TApplication::Terminate() {
  // As a quit message would: the loop ends once the events before it have been handled.
  QMetaObject::invokeMethod(
      FNative->QtApplication.get(),
      [this] {
        FTerminated = true;
        if (FNative->Loop != nullptr) FNative->Loop->quit();
      },
      Qt::QueuedConnection);
}

void TApplication::ShowException(const std::string& message) {
  // Also to the error stream, which the desktop's session log keeps.
  std::fprintf(stderr, "%s: %s\n", FTitle.c_str(), WithFullStop(message).c_str());
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(FTitle), QString::fromStdString(WithFullStop(message)),
                  QMessageBox::Ok);
  ExecMessageBox(box);
}

// No application window here (application_native.h).
void TApplication::UpdateVisible() {}

void TApplication::HideWindow() {}

void ReportCurrentException() noexcept {
  try {
    if (Application != nullptr) {
      Application->HandleException(std::current_exception());
      return;
    }
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Skitterling: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "Skitterling: unknown exception\n");
  }
}
