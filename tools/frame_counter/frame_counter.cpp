// frame_counter SECONDS [--class NAME]... [--root] [--per-window] [--until-drawing N]
//
// Counts, for SECONDS, the frames drawn into the top-level windows of the X display in $DISPLAY:
// the client windows present at the start and those that appear meanwhile, managed (inside a
// window manager's frame) or not; a client window is one with a WM_CLASS. --class keeps the
// count to clients whose WM_CLASS instance or class name is NAME (repeatable). A frame is a
// drawing request's Damage report on a window; the reports that shape changes cause are not
// frames (see frame_tally.h).
//
// --root adds the root window, whose Damage covers what reaches the screen through it: without
// a compositor, also what is drawn into the windows on it; with one, what the compositor paints
// into its overlay window, while drawing on the root itself is clipped away by that overlay.
//
// It writes "counting" on stderr once the server counts for it, "watching WINDOW CLASS" for each
// window once what is drawn into it counts (those there at the start before "counting"), and
// "stopped" when the time is up or SIGUSR1 arrived; then it reads what the server reported
// until then, and prints one line:
//   seconds=20.001 windows=99 drawing=99 frames=51234 reports=160455 cpu_ms=3120
// windows: windows counted; drawing: those that drew at least one frame; reports: all Damage
// reports, frames and those of shape changes; cpu_ms: this program's own CPU time meanwhile. --per-window first prints a line per window.
//
// --until-drawing N waits for a program's windows instead: it ends as soon as N windows have
// drawn a frame, and fails (exit code 3) if fewer did within SECONDS.
//
// Every rectangle of a report is an event, and a shaped window's report has a rectangle per row
// (about 140 for a Wine cockroach): counting 20 Wine cockroaches took this program a fifth of a
// core and the X server a tenth more CPU. It may lag behind without losing anything: the count
// ends at the server's processing of a request sent when the time is up.

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "damage_watch.h"
#include "x_connection.h"

namespace {

struct Options {
  double seconds = 0;
  std::vector<std::string> classes;
  bool root = false;
  bool perWindow = false;
  uint64_t untilDrawing = 0;  // 0: count for the whole time
};

[[noreturn]] void Usage(const std::string& problem) {
  std::fprintf(stderr, "frame_counter: %s\nusage: frame_counter SECONDS [--class NAME]... [--root] [--per-window] [--until-drawing N]\n",
               problem.c_str());
  std::exit(2);
}

double ParseNumber(const char* text, const char* what) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(value > 0)) Usage(std::string(what) + " must be a positive number, not '" + text + "'");
  return value;
}

Options ParseOptions(int argc, char** argv) {
  if (argc < 2) Usage("SECONDS is missing");
  Options options;
  options.seconds = ParseNumber(argv[1], "SECONDS");
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--class" && hasValue) {
      options.classes.push_back(argv[++i]);
    } else if (option == "--until-drawing" && hasValue) {
      options.untilDrawing = static_cast<uint64_t>(ParseNumber(argv[++i], "--until-drawing"));
    } else if (option == "--root") {
      options.root = true;
    } else if (option == "--per-window") {
      options.perWindow = true;
    } else {
      Usage("unknown or incomplete option '" + option + "'");
    }
  }
  return options;
}

// CPU time (user and system) this process has used, in milliseconds.
double OwnCpuMilliseconds() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) throw std::runtime_error(std::string("getrusage: ") + std::strerror(errno));
  const auto milliseconds = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
  return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

struct Totals {
  uint64_t windows = 0, drawing = 0, frames = 0, reports = 0;
};

Totals Sum(const DamageWatch& watch) {
  Totals totals;
  for (const WatchedWindow& watched : watch.Windows()) {
    if (watched.vanished) continue;
    ++totals.windows;
    if (watched.tally.Frames() > 0) ++totals.drawing;
    totals.frames += watched.tally.Frames();
    totals.reports += watched.tally.Reports();
  }
  return totals;
}

// Writes "watching" for the windows watched since the last call, once the server has taken
// their damage objects: what is drawn after the line appears is counted.
void AnnounceNewWindows(xcb_connection_t* connection, const DamageWatch& watch, size_t& announced) {
  const std::vector<WatchedWindow>& windows = watch.Windows();
  if (announced == windows.size()) return;
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  CheckConnection(connection, "watching new windows");
  for (; announced < windows.size(); ++announced)
    std::fprintf(stderr, "watching 0x%x %s\n", windows[announced].window, windows[announced].wmClass.c_str());
}

// A descriptor that becomes readable when SIGUSR1 arrives; the signal is blocked from here on,
// so one sent before the count begins waits for it.
int StopSignalDescriptor() {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGUSR1);
  if (sigprocmask(SIG_BLOCK, &stop, nullptr) != 0) throw std::runtime_error(std::string("blocking SIGUSR1: ") + std::strerror(errno));
  const int descriptor = signalfd(-1, &stop, SFD_CLOEXEC);
  if (descriptor < 0) throw std::runtime_error(std::string("signalfd for SIGUSR1: ") + std::strerror(errno));
  return descriptor;
}

// Ends the count at the server's side: the events that come before the reply to a request sent
// now are those of drawing done before the server took that request.
void FinishCount(xcb_connection_t* connection, DamageWatch& watch) {
  const xcb_get_input_focus_cookie_t end = xcb_get_input_focus(connection);
  xcb_flush(connection);
  std::fprintf(stderr, "stopped\n");
  std::free(xcb_get_input_focus_reply(connection, end, nullptr));
  CheckConnection(connection, "ending the count");
  const auto endSequence = static_cast<uint16_t>(end.sequence);
  while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection)) {
    XcbOwned<xcb_generic_event_t> owned{event};
    // An event carries the number of our last request the server had taken when it made the
    // event; taking in a new window here reads on, past the end.
    if (static_cast<int16_t>(event->sequence - endSequence) >= 0) continue;
    watch.Handle(*event);
  }
}

// Takes every event that arrives until the deadline or SIGUSR1 on stopSignal, or until enough
// windows have drawn.
void CountUntil(xcb_connection_t* connection, DamageWatch& watch, std::chrono::steady_clock::time_point deadline,
                int stopSignal, uint64_t untilDrawing, size_t& announced) {
  pollfd descriptors[] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {stopSignal, POLLIN, 0}};
  for (;;) {
    // Events may wait in xcb's queue, read along with a reply, without the socket being readable.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      XcbOwned<xcb_generic_event_t> owned{event};
      watch.Handle(*event);
    }
    CheckConnection(connection, "counting frames");
    AnnounceNewWindows(connection, watch, announced);
    if (untilDrawing > 0 && Sum(watch).drawing >= untilDrawing) return;
    xcb_flush(connection);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || descriptors[1].revents != 0) {
      FinishCount(connection, watch);
      return;
    }
    if (poll(descriptors, 2, static_cast<int>(left.count())) < 0 && errno != EINTR)
      throw std::runtime_error(std::string("waiting for X events: ") + std::strerror(errno));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  try {
    int screenNumber = 0;
    xcb_connection_t* connection = ConnectToDisplay(&screenNumber);
    DamageWatch watch(connection, *ScreenOf(connection, screenNumber), options.classes, options.root);
    const int stopSignal = StopSignalDescriptor();
    watch.Start();
    size_t announced = 0;
    AnnounceNewWindows(connection, watch, announced);
    const auto start = std::chrono::steady_clock::now();
    const double cpuAtStart = OwnCpuMilliseconds();
    std::fprintf(stderr, "counting\n");
    CountUntil(connection, watch,
               start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(options.seconds)),
               stopSignal, options.untilDrawing, announced);
    close(stopSignal);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (const WatchedWindow& watched : watch.Windows()) {
      if (options.perWindow && !watched.vanished)
        std::printf("window=0x%x class=%s frames=%" PRIu64 " reports=%" PRIu64 "%s\n", watched.window,
                    watched.wmClass.c_str(), watched.tally.Frames(), watched.tally.Reports(),
                    watched.destroyed ? " destroyed" : "");
    }
    const Totals totals = Sum(watch);
    std::printf("seconds=%.3f windows=%" PRIu64 " drawing=%" PRIu64 " frames=%" PRIu64 " reports=%" PRIu64 " cpu_ms=%.0f\n",
                seconds, totals.windows, totals.drawing, totals.frames, totals.reports, OwnCpuMilliseconds() - cpuAtStart);
    xcb_disconnect(connection);
    if (totals.drawing < options.untilDrawing) {
      std::fprintf(stderr, "frame_counter: only %" PRIu64 " of %" PRIu64 " windows drew within %g s\n", totals.drawing,
                   options.untilDrawing, options.seconds);
      return 3;
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "frame_counter: %s\n", error.what());
    return 1;
  }
}
