// Nothing of a cockroach outlives CloseAllFlies: many swarms of fifty are made, left to walk for
// a moment and closed, and the application's components, the thread's windows and the process's
// memory come back to where they were.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <cstdio>

#include "fly/swarm.h"
#include "tests/windows/fly_probe.h"
#include "tests/windows/message_loop.h"

namespace wine_test {
namespace {

constexpr int kSwarmSize = 50;
constexpr int kWarmUpCycles = 10;
constexpr int kMeasuredCycles = 20;
// The process's memory settles within the warm-up (about 60 KB above the first cycle's) and then
// stays flat; a cockroach object left behind per cockroach would add about 230 KB over the
// measured cycles.
constexpr size_t kMemorySlack = 128 * 1024;

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int ThreadWindowCount() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

// The process's committed private memory. (Wine leaves PrivateUsage at 0; PagefileUsage is the
// same figure there and on Windows.)
size_t PrivateBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage;
}

void SwarmCycle(TApplication& application) {
  const int windowsBefore = ThreadWindowCount();
  for (int made = 0; made < kSwarmSize; ++made) (new FlyProbe)->SetOnTop(true);
  EXPECT_EQ(ThreadWindowCount() - windowsBefore, 2 * kSwarmSize) << "a window and a timer window per cockroach";
  PumpFor(200);
  // Some of them hidden: a double-clicked cockroach is closed like the others.
  for (int index = 0; index < application.ComponentCount(); index += 5)
    SendMessageA(WindowHandle(static_cast<TForm*>(application.Components(index))->Handle()), WM_LBUTTONDBLCLK,
                 MK_LBUTTON, 0);
  PumpFor(100);
  fly::CloseAllFlies(application);
  PumpFor(20);
}

using LeakTest = ApplicationTest;

TEST_F(LeakTest, ComponentsWindowsAndMemoryComeBackAfterManySwarms) {
  for (int cycle = 0; cycle < kWarmUpCycles; ++cycle) SwarmCycle(application);
  const int componentsBefore = application.ComponentCount();
  const int windowsBefore = ThreadWindowCount();
  const size_t memoryBefore = PrivateBytes();

  for (int cycle = 0; cycle < kMeasuredCycles; ++cycle) SwarmCycle(application);
  const int componentsAfter = application.ComponentCount();
  const int windowsAfter = ThreadWindowCount();
  const size_t memoryAfter = PrivateBytes();

  std::printf("components %d -> %d, thread windows %d -> %d, private bytes %zu -> %zu (%+lld)\n", componentsBefore,
              componentsAfter, windowsBefore, windowsAfter, memoryBefore, memoryAfter,
              static_cast<long long>(memoryAfter) - static_cast<long long>(memoryBefore));
  EXPECT_EQ(componentsAfter, componentsBefore);
  EXPECT_EQ(windowsAfter, windowsBefore);
  EXPECT_LE(memoryAfter, memoryBefore + kMemorySlack);
}

}  // namespace
}  // namespace wine_test
