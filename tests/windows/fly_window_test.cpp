#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "fly/heading_steps.h"
#include "fly/round.h"
#include "fly/swarm.h"
#include "platform/win32/application_native.h"
#include "platform/win32/timer_native.h"
#include "tests/windows/fly_probe.h"
#include "tests/windows/message_loop.h"

namespace wine_test {
namespace {

// ---- A new cockroach -------------------------------------------------------------------

// What a cockroach window looked like at the moment it was about to become visible.
struct ShownState {
  HWND window;
  LONG_PTR exStyle;
  RECT bounds;
};
std::vector<ShownState> shownStates;

LRESULT CALLBACK RecordShow(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  char className[16] = {};
  if (code == HC_ACTION && message->message == WM_SHOWWINDOW && message->wParam != FALSE &&
      GetClassNameA(message->hwnd, className, sizeof className) && std::string(className) == "TForm") {
    ShownState state{message->hwnd, GetWindowLongPtrA(message->hwnd, GWL_EXSTYLE), {}};
    GetWindowRect(message->hwnd, &state.bounds);
    shownStates.push_back(state);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

using NewCockroachTest = ApplicationTest;

TEST_F(NewCockroachTest, IsDrawnLayeredAtFrameSizeAtScreenCentreBeforeItIsShown) {
  shownStates.clear();
  const HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, RecordShow, nullptr, GetCurrentThreadId());
  auto* fly = new FlyProbe;
  UnhookWindowsHookEx(hook);

  const int size = fly->SizeSuffix().empty() ? 90 : 80;
  const int left = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int top = GetSystemMetrics(SM_CYSCREEN) / 2;
  ASSERT_EQ(shownStates.size(), 1u);
  const ShownState& shown = shownStates[0];
  EXPECT_EQ(shown.window, WindowHandle(fly->Window()));
  EXPECT_NE(shown.exStyle & WS_EX_LAYERED, 0) << "not layered when shown";
  EXPECT_EQ(shown.bounds.left, left);
  EXPECT_EQ(shown.bounds.top, top);
  EXPECT_EQ(shown.bounds.right - shown.bounds.left, size);
  EXPECT_EQ(shown.bounds.bottom - shown.bounds.top, size);
  EXPECT_EQ(fly->FrameName(), "1_1" + fly->SizeSuffix());
  EXPECT_EQ(fly->Alpha(), 255);

  EXPECT_TRUE(IsWindowVisible(WindowHandle(fly->Window())));
  EXPECT_TRUE(fly->Timer()->Enabled()) << "first run not planned";
  EXPECT_EQ(fly->Form()->BorderStyle(), bsNone);
  EXPECT_EQ(GetWindowLongPtrA(WindowHandle(fly->Window()), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
  EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrA(WindowHandle(fly->Window()), GWLP_HWNDPARENT)),
            GetDesktopWindow());
  EXPECT_FALSE(IsWindowVisible(application.Native().Handle)) << "the application window shows";
}

TEST_F(NewCockroachTest, ManyMadeAtOnceGetDistinctNamesOfPrefixTickCountAndRandomPart) {
  // Forty cockroaches within a few ticks of the clock: their random parts would collide often.
  constexpr int kCount = 40;
  for (int made = 0; made < kCount; ++made) new FlyProbe;
  ASSERT_EQ(application.ComponentCount(), kCount);
  std::set<std::string> lowerCaseNames;
  for (int index = 0; index < kCount; ++index) {
    std::string name = application.Components(index)->Name();
    ASSERT_TRUE(name.starts_with("frmPngFly")) << name;
    EXPECT_TRUE(std::all_of(name.begin() + 9, name.end(), [](char c) { return std::isdigit(c); })) << name;
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return std::tolower(c); });
    lowerCaseNames.insert(name);
  }
  EXPECT_EQ(lowerCaseNames.size(), static_cast<size_t>(kCount));
}

// ---- Walking ---------------------------------------------------------------------------

using WalkingTest = ApplicationTest;

TEST_F(WalkingTest, EachTickMovesTheWindowToTheRoundedPositionAndStepsByTheHeading) {
  auto* fly = new FlyProbe;
  const HWND timerWindow = fly->Timer()->Native().Handle;
  int steps = 0;
  // Ticks come as the program's message loop dispatches them; this loop is that message loop,
  // and looks at the cockroach before and after each of its ticks.
  const uint64_t end = NowMilliseconds() + 15000;
  while (steps < 8 && NowMilliseconds() < end) {
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      continue;
    }
    const bool tick = message.hwnd == timerWindow && message.message == WM_TIMER;
    const double x = fly->X();
    const double y = fly->Y();
    const int heading = fly->Heading();
    const int stepsLeft = fly->StepsLeft();
    DispatchMessageA(&message);
    if (!tick || fly->StepsLeft() != stepsLeft - 1) continue;  // a pause's end that froze, or a new plan
    ++steps;
    RECT bounds;
    GetWindowRect(WindowHandle(fly->Window()), &bounds);
    EXPECT_EQ(bounds.left, fly::RoundHalfEven(x)) << "step " << steps;
    EXPECT_EQ(bounds.top, fly::RoundHalfEven(y)) << "step " << steps;
    EXPECT_DOUBLE_EQ(fly->X(), x + fly::HeadingSteps[heading - 1].dx) << "heading " << heading;
    EXPECT_DOUBLE_EQ(fly->Y(), y + fly::HeadingSteps[heading - 1].dy) << "heading " << heading;
  }
  EXPECT_EQ(steps, 8) << "the cockroach did not walk";
}

TEST_F(WalkingTest, ANewCockroachWalksAtTenTwentyOrThirtyMilliseconds) {
  std::set<uint32_t> seen;
  for (int made = 0; made < 30; ++made) {
    auto* fly = new FlyProbe;
    fly->Timer()->SetEnabled(false);
    fly->Tick();  // the tick that ends the first pause
    EXPECT_EQ(fly->Timer()->Interval(), fly->WalkInterval()) << "cockroach " << made;
    seen.insert(fly->WalkInterval());
  }
  EXPECT_EQ(seen, (std::set<uint32_t>{10, 20, 30}));
}

// A work area of 600 x 400 that starts at (100, 50), as with a taskbar at the left and the top:
// the bounds are measured from its own edges.
struct EdgeCase {
  const char* edge;
  double x;
  double y;
  int heading;
  double expectedX;
  double expectedY;
  bool pushedBack;
};

class WorkAreaEdgeTest : public ApplicationTest, public testing::WithParamInterface<EdgeCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &FSavedArea, 0));
    RECT area{100, 50, 700, 450};
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &area, 0));
    RECT set{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &set, 0);
    ASSERT_TRUE(EqualRect(&set, &area)) << "the work area could not be set";
  }
  void TearDown() override { SystemParametersInfoA(SPI_SETWORKAREA, 0, &FSavedArea, 0); }

 private:
  RECT FSavedArea{};
};

// A step over an edge is pushed back by 3 pixels and ends the run with a fresh plan; a step
// that stays inside is drawn and counted.
TEST_P(WorkAreaEdgeTest, AStepOverTheEdgeIsPushedBackAndStartsANewRun) {
  const EdgeCase& c = GetParam();
  auto* fly = new FlyProbe;
  StepOnceFrom(*fly, c.x, c.y, c.heading);
  EXPECT_DOUBLE_EQ(fly->X(), c.expectedX);
  EXPECT_DOUBLE_EQ(fly->Y(), c.expectedY);
  if (c.pushedBack) {
    EXPECT_GE(fly->StepsLeft(), 10) << "no new run";
    EXPECT_LE(fly->StepsLeft(), 109) << "no new run";
    EXPECT_TRUE(fly->Timer()->Enabled()) << "the new run's pause is not armed";
  } else {
    EXPECT_EQ(fly->StepsLeft(), kStepsBeyondAnyPlan - 1) << "the step was not drawn";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, WorkAreaEdgeTest,
    testing::Values(EdgeCase{"Left", 81, 200, 8, 81.5, 200.1, true},
                    EdgeCase{"Top", 300, 31, 12, 300, 32, true},
                    EdgeCase{"Right", 629, 200, 1, 628.2, 200.1, true},
                    EdgeCase{"Bottom", 300, 379, 4, 300.3, 378, true},
                    EdgeCase{"InsideLeft", 83, 200, 8, 80.5, 200.1, false},
                    EdgeCase{"InsideRight", 627, 200, 1, 629.2, 200.1, false},
                    EdgeCase{"InsideBottom", 300, 378, 4, 300.3, 380, false}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.edge); });

// ---- The desktop changing ------------------------------------------------------------------

// When the taskbar or a monitor takes away the place where a cockroach stands, the system tells
// every window, and the cockroach is put back on the work area at once, even while it pauses.
TEST_F(WorkAreaEdgeTest, ACockroachWhosePlaceLeftTheWorkAreaIsPutBackWhenTheSystemSaysSo) {
  auto* fly = new FlyProbe;
  StepOnceFrom(*fly, 300, 300, 12);  // inside the work area of 100,50 - 700,450
  RECT area{100, 50, 700, 250};
  // As the shell does when the taskbar moves: the change is told to every top-level window.
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &area, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE));
  EXPECT_TRUE(PumpUntil([&] { return fly->Y() == 250 - 70; }, 2000)) << "the cockroach stayed at " << fly->Y();
  EXPECT_EQ(fly->X(), 300);
  RECT bounds;
  GetWindowRect(WindowHandle(fly->Window()), &bounds);
  EXPECT_EQ(bounds.top, 250 - 70);
  EXPECT_EQ(bounds.left, 300);
}

// ---- The mouse ---------------------------------------------------------------------------

using MouseTest = ApplicationTest;

TEST_F(MouseTest, MouseMovingOverTheWindowFreezesTheCockroach) {
  auto* fly = new FlyProbe;
  EXPECT_EQ(fly->FreezeTicks(), 0);
  SendMessageA(WindowHandle(fly->Window()), WM_MOUSEMOVE, 0, MAKELPARAM(40, 40));
  EXPECT_EQ(fly->FreezeTicks(), 200);
}

// ---- Double-click ----------------------------------------------------------------------

using DoubleClickTest = ApplicationTest;

TEST_F(DoubleClickTest, HidesTheWindowWhichKeepsWalkingUnseen) {
  auto* fly = new FlyProbe;
  const HWND window = WindowHandle(fly->Window());
  SendMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(45, 45));
  EXPECT_FALSE(IsWindowVisible(window));
  ASSERT_TRUE(IsWindow(window)) << "double-click destroyed the window";
  EXPECT_EQ(application.ComponentCount(), 1);

  RECT before;
  GetWindowRect(window, &before);
  const bool moved = PumpUntilMovedFrom(window, before, 10000);
  EXPECT_TRUE(moved) << "a hidden cockroach stopped walking";
  EXPECT_FALSE(IsWindowVisible(window)) << "walking showed the hidden window again";
}

// ---- Another program's close request ------------------------------------------------------

using CloseRequestTest = ApplicationTest;

// The uninstaller asks the program to close with message 0x0469 to the main form's window. Sent
// to a cockroach's window, it leaves the cockroach shown and walking and the program running.
TEST_F(CloseRequestTest, ToACockroachWindowLeavesTheCockroachAndTheProgramAlone) {
  constexpr UINT kCloseRequest = 0x0469;
  TForm mainForm(&application);
  application.SetMainForm(&mainForm);
  auto* fly = new FlyProbe;
  const HWND window = WindowHandle(fly->Window());
  RECT before;
  GetWindowRect(window, &before);

  PostMessageA(window, kCloseRequest, 0, 0);
  application.ProcessMessages();
  EXPECT_FALSE(application.Terminated());
  EXPECT_TRUE(fly->Form()->Visible());
  EXPECT_TRUE(IsWindowVisible(window)) << "the request closed the cockroach";
  const bool moved = PumpUntilMovedFrom(window, before, 10000);
  EXPECT_TRUE(moved) << "the cockroach stopped walking";
  EXPECT_EQ(application.ComponentCount(), 2);
}

// ---- The swarm -------------------------------------------------------------------------

// Windows destroyed while a CBT hook is set, in order.
std::vector<HWND> destroyedWindows;

LRESULT CALLBACK RecordDestroy(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND) destroyedWindows.push_back(reinterpret_cast<HWND>(wParam));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

using SwarmTest = ApplicationTest;

TEST_F(SwarmTest, CloseAllFliesDestroysEveryCockroachWindowNewestFirst) {
  std::vector<HWND> flies;
  std::vector<HWND> timers;
  for (int made = 0; made < 4; ++made) {
    auto* fly = new FlyProbe;
    flies.push_back(WindowHandle(fly->Window()));
    timers.push_back(fly->Timer()->Native().Handle);
  }
  SendMessageA(flies[1], WM_LBUTTONDBLCLK, MK_LBUTTON, 0);  // one of them hidden
  PumpFor(100);

  destroyedWindows.clear();
  const HHOOK hook = SetWindowsHookExA(WH_CBT, RecordDestroy, nullptr, GetCurrentThreadId());
  fly::CloseAllFlies(application);
  UnhookWindowsHookEx(hook);

  std::vector<HWND> destroyedFlies;
  for (HWND window : destroyedWindows)
    if (std::find(flies.begin(), flies.end(), window) != flies.end()) destroyedFlies.push_back(window);
  const std::vector<HWND> newestFirst(flies.rbegin(), flies.rend());
  EXPECT_EQ(destroyedFlies, newestFirst);
  for (HWND window : flies) EXPECT_FALSE(IsWindow(window));
  // The timers went with their windows, so no tick can reach a cockroach whose window is gone.
  for (HWND window : timers) EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(application.ComponentCount(), 0);
}

struct BystanderCase {
  const char* name;
  bool isForm;
};

class SwarmBystanderTest : public ApplicationTest, public testing::WithParamInterface<BystanderCase> {};

// Only forms whose names begin with "frmPngFly", in that case, are cockroach windows.
TEST_P(SwarmBystanderTest, CloseAllFliesLeavesIt) {
  TComponent* bystander = GetParam().isForm ? new TForm(&application) : new TComponent(&application);
  bystander->SetName(GetParam().name);
  new FlyProbe;
  new FlyProbe;
  fly::CloseAllFlies(application);
  ASSERT_EQ(application.ComponentCount(), 1);
  EXPECT_EQ(application.Components(0), bystander);
}

INSTANTIATE_TEST_SUITE_P(Names, SwarmBystanderTest,
                         testing::Values(BystanderCase{"frmMain", true}, BystanderCase{"FRMPNGFLY1", true},
                                         BystanderCase{"xfrmPngFly1", true}, BystanderCase{"frmPngFly1", false}));

bool IsTopmost(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

TEST_F(SwarmTest, SetFliesOnTopReachesHiddenCockroachesWithoutShowingThem) {
  const HWND shown = WindowHandle((new FlyProbe)->Window());
  const HWND hidden = WindowHandle((new FlyProbe)->Window());
  SendMessageA(hidden, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
  TForm settings(&application);
  settings.SetName("frmMain");
  settings.Show();

  fly::SetFliesOnTop(application, true);
  EXPECT_TRUE(IsTopmost(shown));
  EXPECT_TRUE(IsTopmost(hidden));
  EXPECT_FALSE(IsTopmost(WindowHandle(settings.Handle())));
  EXPECT_FALSE(IsWindowVisible(hidden));

  fly::SetFliesOnTop(application, false);
  EXPECT_FALSE(IsTopmost(shown));
  EXPECT_FALSE(IsTopmost(hidden));
  EXPECT_FALSE(IsWindowVisible(hidden));
  EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrA(hidden, GWLP_HWNDPARENT)), GetDesktopWindow());
}

TEST_F(SwarmTest, SetOnTopOfOneCockroachLeavesTheOthers) {
  auto* first = new FlyProbe;
  auto* second = new FlyProbe;
  first->SetOnTop(true);
  EXPECT_TRUE(IsTopmost(WindowHandle(first->Window())));
  EXPECT_FALSE(IsTopmost(WindowHandle(second->Window())));
  first->SetOnTop(false);
  EXPECT_FALSE(IsTopmost(WindowHandle(first->Window())));
}

}  // namespace
}  // namespace wine_test
