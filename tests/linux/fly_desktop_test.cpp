// The cockroach windows of the Linux edition on a desktop with a window manager and, unless a
// test stops it, a compositor: what another program and the user see of them.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <malloc.h>

#include "fly/compose_frame.h"
#include "fly/frame_name.h"
#include "fly/heading_steps.h"
#include "fly/swarm.h"
#include "platform/application.h"
#include "platform/desktop.h"
#include "tests/linux/fly_desktop_fixture.h"

namespace desktop_test {
namespace {

constexpr Pixel kDesktopColour{0xa5, 0x6e, 0x3a, 0};

// Stops the desktop's compositor for a test; whatever happens, the next test has it again.
class CompositorStopped {
 public:
  CompositorStopped() { StopCompositor(); }
  ~CompositorStopped() {
    if (!FRestarted) StartCompositor();
  }
  CompositorStopped(const CompositorStopped&) = delete;
  CompositorStopped& operator=(const CompositorStopped&) = delete;
  void Restart() {
    StartCompositor();
    FRestarted = true;
  }

 private:
  bool FRestarted = false;
};

class FlyDesktopTest : public FlyDesktopFixture {
 protected:
  static void ExpectSamePixels(const std::vector<Pixel>& shown, const std::vector<Pixel>& frame, int width) {
    ASSERT_EQ(shown.size(), frame.size());
    const auto differs = std::mismatch(shown.begin(), shown.end(), frame.begin());
    if (differs.first == shown.end()) return;
    const auto at = differs.first - shown.begin();
    const auto text = [](const Pixel& p) { return testing::PrintToString(std::vector<int>{p.Red, p.Green, p.Blue, p.Alpha}); };
    ADD_FAILURE() << "the window's pixel at " << at % width << "," << at / width << " is " << text(*differs.first)
                  << ", the frame's " << text(*differs.second);
  }

  // What a screen without a compositor must show of a frame, whose outline it reads from the
  // window: the opaque pixels, and no pixel less than half opaque, inside the outline; inside it
  // each pixel in its own colour, and none darker than the darkest opaque pixel of the body (a
  // speck of shadow); the desktop outside it. Empty when it does, else the first fault.
  static std::string CutOutDifference(const std::vector<Pixel>& screen, const std::vector<bool>& outline,
                                      const std::vector<Pixel>& frame, int width) {
    const int darkestBody = DarkestBody(frame);
    for (size_t index = 0; index < frame.size(); ++index) {
      const std::string at = std::to_string(index % width) + "," + std::to_string(index / width);
      const Pixel& premultiplied = frame[index];
      if (outline[index] && premultiplied.Alpha < 128)
        return "the outline holds " + at + ", of alpha " + std::to_string(premultiplied.Alpha);
      if (!outline[index] && premultiplied.Alpha == 255) return "the outline leaves out the opaque pixel at " + at;
      Pixel expected = kDesktopColour;
      if (outline[index]) {
        expected = OwnColour(premultiplied);
        if (Brightness(expected) < darkestBody)
          return "the outline holds " + at + ", darker than any of the body (a speck of shadow)";
      }
      const Pixel& shown = screen[index];
      if (shown.Blue != expected.Blue || shown.Green != expected.Green || shown.Red != expected.Red)
        return "screen at " + at + " shows " + std::to_string(shown.Red) + "," + std::to_string(shown.Green) + "," +
               std::to_string(shown.Blue) + " instead of " + std::to_string(expected.Red) + "," +
               std::to_string(expected.Green) + "," + std::to_string(expected.Blue);
    }
    return "";
  }

  std::vector<std::string> WmStates(xcb_window_t window) {
    return view.AtomNames(view.Property(window, "_NET_WM_STATE", XCB_ATOM_ATOM));
  }
  bool HasWmState(xcb_window_t window, const std::string& state) {
    const auto states = WmStates(window);
    return std::find(states.begin(), states.end(), state) != states.end();
  }
};

TEST_F(FlyDesktopTest, IsA32BitWindowOnEveryDesktopAboveTheOthersOutOfTheTaskbarAndTheFocus) {
  FlyProbe* fly = StandingFly();
  const xcb_window_t window = XWindow(fly->Window());
  EXPECT_EQ(view.Depth(window), 32);
  EXPECT_TRUE(WaitUntil([&] {
    return HasWmState(window, "_NET_WM_STATE_ABOVE") && HasWmState(window, "_NET_WM_STATE_SKIP_TASKBAR") &&
           HasWmState(window, "_NET_WM_STATE_SKIP_PAGER");
  })) << testing::PrintToString(WmStates(window));
  EXPECT_EQ(view.Property(window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL), std::vector<uint32_t>{0xFFFFFFFF});
  // WM_HINTS: flags, then input; the input hint is set and says no. The last value, the window
  // group, is the window itself: window managers that hide the utility windows of an inactive
  // group of several (KWin) leave a group of one alone.
  const auto hints = view.Property(window, "WM_HINTS", view.Atom("WM_HINTS"));
  ASSERT_EQ(hints.size(), 9u);
  EXPECT_TRUE(hints[0] & 1u);
  EXPECT_EQ(hints[1], 0u);
  EXPECT_TRUE(hints[0] & (1u << 6)) << "no window group";
  EXPECT_EQ(hints[8], window) << "the cockroach shares a window group";
  const auto [bodyX, bodyY] = FindPixel(*fly, [](uint8_t a) { return a == 255; });
  view.Click(fly->Form()->Left() + bodyX, fly->Form()->Top() + bodyY, 1);
  Settle();
  EXPECT_NE(view.Property(view.Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW), std::vector<uint32_t>{window})
      << "a click on the cockroach gave it the focus";
}

TEST_F(FlyDesktopTest, HoldsThePremultipliedFrameAndTakesClicksOnlyWhereItIsNotTransparent) {
  FlyProbe* fly = StandingFly();
  const xcb_window_t window = XWindow(fly->Window());
  const int width = fly->Form()->Width();
  const int height = fly->Form()->Height();
  const auto frame = FramePixels(*fly);
  ASSERT_EQ(static_cast<int>(frame.size()), width * height);

  ExpectSamePixels(view.Pixels(window, width, height), frame, width);
  const auto input = view.ShapeMask(window, XCB_SHAPE_SK_INPUT, width, height);
  for (int index = 0; index < width * height; ++index)
    ASSERT_EQ(input[index], frame[index].Alpha > 0) << "input shape at " << index % width << "," << index / width;
  const TestWindow below(view, view.MakeWindow(fly->Form()->Left() - 20, fly->Form()->Top() - 20, width + 40, height + 40));
  ExpectClicksThroughTransparentPixelsOnly(*fly, below.Id);
}

TEST_F(FlyDesktopTest, FreezesUnderTheMovingPointerAndHidesOnADoubleClick) {
  FlyProbe* fly = StandingFly();
  const auto [bodyX, bodyY] = FindPixel(*fly, [](uint8_t a) { return a == 255; });
  const int x = fly->Form()->Left() + bodyX;
  const int y = fly->Form()->Top() + bodyY;
  view.MovePointer(x, y);
  view.MovePointer(x + 1, y);
  EXPECT_TRUE(WaitUntil([&] { return fly->FreezeTicks() > 0; })) << "the pointer moving over it did not freeze it";

  view.Click(x, y, 2);
  EXPECT_TRUE(WaitUntil([&] { return !fly->Form()->Visible() && !view.Viewable(XWindow(fly->Window())); }))
      << "the double-click did not hide it";
}

TEST_F(FlyDesktopTest, OnTopIsSwitchedThroughTheWindowManager) {
  FlyProbe* fly = StandingFly();
  const xcb_window_t window = XWindow(fly->Window());
  ASSERT_TRUE(WaitUntil([&] { return HasWmState(window, "_NET_WM_STATE_ABOVE"); }));
  fly->SetOnTop(false);
  EXPECT_TRUE(WaitUntil([&] { return !HasWmState(window, "_NET_WM_STATE_ABOVE"); }));
  fly->SetOnTop(true);
  EXPECT_TRUE(WaitUntil([&] { return HasWmState(window, "_NET_WM_STATE_ABOVE"); }));
  EXPECT_TRUE(HasWmState(window, "_NET_WM_STATE_SKIP_TASKBAR")) << "switching on top lost the taskbar exclusion";
}

TEST_F(FlyDesktopTest, CloseAllFreesEveryCockroachWindow) {
  std::vector<xcb_window_t> windows;
  for (int made = 0; made < 3; ++made) windows.push_back(XWindow(StandingFly()->Window()));
  fly::CloseAllFlies(*Application);
  EXPECT_TRUE(WaitUntil([&] {
    return std::none_of(windows.begin(), windows.end(), [&](xcb_window_t window) { return view.Exists(window); });
  }));
  for (int index = 0; index < Application->ComponentCount(); ++index)
    EXPECT_FALSE(fly::IsFlyWindow(Application->Components(index)));
}

TEST_F(FlyDesktopTest, WithoutACompositorShowsTheBodyInItsColoursCutOutAndNoBlackBox) {
  FlyProbe* fly = StandingFly();
  const xcb_window_t window = XWindow(fly->Window());
  const int left = fly->Form()->Left();
  const int top = fly->Form()->Top();
  const int width = fly->Form()->Width();
  const int height = fly->Form()->Height();
  const auto frame = FramePixels(*fly);

  CompositorStopped compositorStopped;
  ASSERT_TRUE(WaitUntil([&] {
    const auto outline = view.ShapeMask(window, XCB_SHAPE_SK_BOUNDING, width, height);
    return std::count(outline.begin(), outline.end(), true) < width * height;
  })) << "the window kept its whole rectangle without a compositor";
  EXPECT_EQ(CutOutDifference(view.ScreenPixels(left, top, width, height),
                              view.ShapeMask(window, XCB_SHAPE_SK_BOUNDING, width, height), frame, width),
            "");

  compositorStopped.Restart();
  EXPECT_TRUE(WaitUntil([&] {
    const auto whole = view.ShapeMask(window, XCB_SHAPE_SK_BOUNDING, width, height);
    return std::count(whole.begin(), whole.end(), true) == width * height;
  })) << "the window stayed cut out once the compositor ran again";
  // The part that was cut out is painted again by the server as it is exposed, which can come
  // after the outline changed: the window manager's frame, which clips it, follows the window's
  // outline in its own time.
  WaitUntil([&] { return view.Pixels(window, width, height) == frame; });
  ExpectSamePixels(view.Pixels(window, width, height), frame, width);
}

TEST_F(FlyDesktopTest, WithoutACompositorEachNewFrameIsCutOutWholeAtOnce) {
  FlyProbe* fly = StandingFly();
  const xcb_window_t window = XWindow(fly->Window());
  const int width = fly->Form()->Width();
  const int height = fly->Form()->Height();
  CompositorStopped compositorStopped;
  ASSERT_TRUE(WaitUntil([&] {
    const auto outline = view.ShapeMask(window, XCB_SHAPE_SK_BOUNDING, width, height);
    return std::count(outline.begin(), outline.end(), true) < width * height;
  })) << "the window kept its whole rectangle without a compositor";

  // The legs move from frame to frame, so each frame's outline leaves pixels of the last one.
  // The screen is read right after the refresh that presents the frame, before the window
  // manager could follow the change: what it shows must already be the new frame alone. The frames of every
  // heading, for their shadows fall differently on legs and edges.
  for (int heading = 1; heading <= fly::kHeadingCount; ++heading) {
    for (int frameNo = 1; frameNo <= fly::kFramesPerCycle; ++frameNo) {
      fly->ReplaceFramesWith(fly::FrameName(heading, frameNo, fly->SizeSuffix()));
      fly->Redraw();
      const int shownWidth = fly->Form()->Width();
      const int shownHeight = fly->Form()->Height();
      SyncPresentation();
      const auto screen = view.ScreenPixels(fly->Form()->Left(), fly->Form()->Top(), shownWidth, shownHeight);
      const auto outline = view.ShapeMask(window, XCB_SHAPE_SK_BOUNDING, shownWidth, shownHeight);
      ASSERT_EQ(CutOutDifference(screen, outline, FramePixels(*fly), shownWidth), "") << "frame " << fly->FrameName();
    }
  }
}

// Steps taken between two refreshes of the display reach the server together at the next one,
// as the last of them: one move, to its place, with its frame, and the pointer and clicks meet
// the pixels of that frame.
TEST_F(FlyDesktopTest, StepsBetweenRefreshesShowAsTheLastOfThemAtTheNext) {
  FlyProbe* fly = StandingFly();
  const xcb_window_t window = XWindow(fly->Window());
  // One step first: the window then has the size of the heading's frames, which the next keep.
  // The window manager carries out a move in its own time, after the program's requests have
  // reached the server: once the window stands where the form is, every move sent before it has
  // been carried out and answered.
  int left = 0, top = 0, shownWidth = 0, shownHeight = 0;
  const auto standsWhereTheFormIs = [&] {
    view.Geometry(window, left, top, shownWidth, shownHeight);
    return std::vector<int>({left, top, shownWidth, shownHeight}) ==
           std::vector<int>({fly->Form()->Left(), fly->Form()->Top(), fly->Form()->Width(), fly->Form()->Height()});
  };
  fly->PlaceWalk(300, 300, 4, 50);
  fly->Tick();
  SyncPresentation();
  ASSERT_TRUE(WaitUntil(standsWhereTheFormIs)) << "the first step never reached the screen";
  view.WatchConfigures(window);
  const std::string firstFrame = fly->FrameName();
  // No event loop runs between these: all three fall between two refreshes.
  for (int step = 0; step < 3; ++step) fly->Tick();
  ASSERT_NE(fly->FrameName(), firstFrame) << "the steps did not change the frame";
  SyncPresentation();
  EXPECT_TRUE(WaitUntil(standsWhereTheFormIs)) << "the window does not stand where the last step put it";
  EXPECT_EQ(view.TakeConfigures(window), 1) << "three steps between refreshes did not reach the server as one move";

  const int width = fly->Form()->Width();
  const int height = fly->Form()->Height();
  const auto frame = FramePixels(*fly);
  ExpectSamePixels(view.Pixels(window, width, height), frame, width);
  const auto input = view.ShapeMask(window, XCB_SHAPE_SK_INPUT, width, height);
  for (int index = 0; index < width * height; ++index)
    ASSERT_EQ(input[index], frame[index].Alpha > 0) << "input shape at " << index % width << "," << index / width;

  fly->Timer()->SetEnabled(false);
  const auto [bodyX, bodyY] = FindPixel(*fly, [](uint8_t a) { return a == 255; });
  view.MovePointer(left + bodyX, top + bodyY);
  view.MovePointer(left + bodyX + 1, top + bodyY);
  EXPECT_TRUE(WaitUntil([&] { return fly->FreezeTicks() > 0; })) << "the pointer over the frame shown did not freeze it";
}

TEST_F(FlyDesktopTest, WalksWithinTheWorkAreaTheWindowManagerGives) {
  FlyProbe* fly = StandingFly();
  // From a place that is out of bounds only when the work area begins 100 pixels in
  // (82 - 2.5 < 100 - 20), one step of a run that goes left.
  const auto stepFromTheLeftEdge = [fly] {
    fly->PlaceWalk(82, 300, 8, 5);
    fly->Tick();
    return fly->X();
  };
  const xcb_window_t strut = view.MakeStrut(100, 40);
  ASSERT_TRUE(WaitUntil([] { return WorkArea().Left == 100 && WorkArea().Top == 40; })) << "no work area came";
  EXPECT_EQ(WorkArea().Right, 1365);
  EXPECT_EQ(WorkArea().Bottom, 768);
  const double pushedBack = stepFromTheLeftEdge();

  view.Destroy(strut);
  ASSERT_TRUE(WaitUntil([] { return WorkArea().Left == 0 && WorkArea().Top == 0; }));
  const double free = stepFromTheLeftEdge();
  EXPECT_GT(pushedBack, free) << "the work area's left edge did not push the cockroach back";
}

// The bytes the program's heap holds in use (not what the allocator keeps in reserve).
size_t HeapInUse() { return mallinfo2().uordblks; }

TEST_F(FlyDesktopTest, ManySwarmsLeaveNoWindowsAndNoMemoryBehind) {
  const auto swarm = [] {
    for (int made = 0; made < 20; ++made) (new FlyProbe)->SetOnTop(true);
    WaitUntil([] { return false; }, 0.2);  // They walk for a while.
    fly::CloseAllFlies(*Application);
    Settle();
  };
  // Every frame is decoded and kept once, whichever cockroach shows it first.
  for (int heading = 1; heading <= 15; ++heading)
    for (int frame = 1; frame <= 10; ++frame)
      for (const char* size : {"", "SML"}) fly::ComposedFrame(fly::FrameName(heading, frame, size));
  // Qt's and the display library's caches fill during the first twenty swarms or so (measured:
  // 13.8 MB of heap after ten, 14.2 MB after twenty, then within 0.1 to 1.1 MB of that up to
  // sixty). A cockroach that stayed behind would hold several kilobytes (its objects, its Qt and
  // X window records): 400 of them more than the bound.
  for (int round = 0; round < 20; ++round) swarm();
  const auto windows = QGuiApplication::allWindows().size();
  const size_t heap = HeapInUse();
  for (int round = 0; round < 20; ++round) swarm();
  EXPECT_EQ(QGuiApplication::allWindows().size(), windows);
  EXPECT_LT(HeapInUse(), heap + 2 * 1024 * 1024) << "400 more cockroaches left more than 2 MB of heap behind";
}

}  // namespace
}  // namespace desktop_test
