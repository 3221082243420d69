/*
 * Polls the desktop about every 20 ms for visible dialogs of this process, records the caption,
 * text and icon of each new one, and posts it an OK click. The watching thread runs from
 * construction until the destructor stops and joins it. The list of seen boxes is shared with the
 * caller under a mutex, and Seen hands out a copy.
 */
#include "tests/windows/box_watcher.h"

#include <windows.h>

#include <chrono>
#include <set>

namespace wine_test {
namespace {

// Control ids inside a message box: its text, and its icon (Windows' id, then Wine's).
constexpr int kBoxTextId = 0xFFFF;
constexpr int kBoxIconIds[] = {0x14, 0x440};

struct Search {
  std::vector<HWND> boxes;
};

// Matches on the system's dialog class, so any visible dialog of this process counts, not just
// message boxes. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectBox(HWND window, LPARAM parameter) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (process == GetCurrentProcessId() && std::string(className) == "#32770" && IsWindowVisible(window))
    reinterpret_cast<Search*>(parameter)->boxes.push_back(window);
  return TRUE;
}

// The control alone is not enough: it must be visible and actually hold an icon.
bool ShowsIcon(HWND box) {
  for (int id : kBoxIconIds) {
    const HWND icon = GetDlgItem(box, id);
    if (icon != nullptr && IsWindowVisible(icon) && SendMessageA(icon, STM_GETICON, 0, 0) != 0) return true;
  }
  return false;
}

std::string WindowText(HWND window) {
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

}  // namespace

// FThread is the last member declared, so the mutex, the list and the stop flag exist before Watch
// can touch them.
BoxWatcher::BoxWatcher() : FThread([this] { Watch(); }) {}

BoxWatcher::~BoxWatcher() {
  FStop = true;
  FThread.join();
}

std::vector<SeenBox> BoxWatcher::Seen() const {
  std::lock_guard lock(FMutex);
  return FSeen;
}

size_t BoxWatcher::Count() const {
  std::lock_guard lock(FMutex);
  return FSeen.size();
}

void BoxWatcher::Watch() {
  // Boxes noted and still open; a box is noted once however long it takes to close.
  std::set<HWND> noted;
  while (!FStop) {
    Search search;
    EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&search));
    const std::set<HWND> open(search.boxes.begin(), search.boxes.end());
    // Windows may reuse a handle, so closed boxes are forgotten; otherwise a later box with the
    // same handle would go unrecorded.
    std::erase_if(noted, [&open](HWND box) { return open.count(box) == 0; });
    for (HWND box : search.boxes) {
      if (noted.insert(box).second) {
        const HWND text = GetDlgItem(box, kBoxTextId);
        SeenBox seen{WindowText(box), text != nullptr ? WindowText(text) : std::string(),
                     ShowsIcon(box)};
        std::lock_guard lock(FMutex);
        FSeen.push_back(seen);
      }
      // Posted on each pass while the box is open, so a click that came too early is repeated.
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace wine_test
