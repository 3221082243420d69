// A cockroach window on each desktop family of the matrix (the test runs once on each desktop):
// above a maximised window, shown as the desktop can show it, and letting clicks through where
// it is transparent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/linux/desktop_screenshot.h"
#include "tests/linux/fly_desktop_fixture.h"

namespace desktop_test {
namespace {

// The maximised window's colour, as 0xRRGGBB and as a pixel.
constexpr uint32_t kBackdropColour = 0x40c080;
constexpr Pixel kBackdrop{0x80, 0xc0, 0x40, 0};
// Compositors that blend on the GPU's paths (llvmpipe here) round differently from exact
// integer blending: a channel may be off by this much.
constexpr int kBlendTolerance = 2;
constexpr double kRepaintSeconds = 10;
constexpr int kSteps = 8;
constexpr double kStepSeconds = 0.05;  // a step interval of the slower kind

std::string Rgb(const Pixel& pixel) {
  return std::to_string(pixel.Red) + "," + std::to_string(pixel.Green) + "," + std::to_string(pixel.Blue);
}

class FlyMatrixTest : public FlyDesktopFixture {
 protected:
  // What the screen must show for one premultiplied pixel of the frame over the backdrop: the
  // blend when a compositor runs; without one, the pixel's own colour inside the outline (alpha
  // of at least half, and no half-transparent speck of shadow darker than any opaque pixel of
  // the body, `darkestBody`) and the backdrop outside it.
  static Pixel Expected(const Pixel& premultiplied, bool composited, int darkestBody) {
    const auto blend = [&](uint8_t channel, uint8_t below) {
      return static_cast<uint8_t>(channel + (below * (255 - premultiplied.Alpha) + 127) / 255);
    };
    if (composited)
      return {blend(premultiplied.Blue, kBackdrop.Blue), blend(premultiplied.Green, kBackdrop.Green),
              blend(premultiplied.Red, kBackdrop.Red), 0};
    if (premultiplied.Alpha < 128) return kBackdrop;
    const Pixel own = OwnColour(premultiplied);
    if (premultiplied.Alpha < 255 && Brightness(own) < darkestBody) return kBackdrop;
    return own;
  }

  // Whether the screen shows the cockroach's frame where its window is, over the backdrop,
  // within a few seconds (a compositor repaints in its own time).
  testing::AssertionResult ScreenShowsTheFrame(const FlyProbe& fly, xcb_window_t backdrop, bool composited) {
    int left = 0, top = 0, width = 0, height = 0;
    // A window manager places the window in its own time (KWin maps its frame at 0,0 first).
    WaitUntil([&] {
      view.Geometry(XWindow(fly.Window()), left, top, width, height);
      return left == fly.Form()->Left() && top == fly.Form()->Top();
    });
    int backdropLeft = 0, backdropTop = 0, backdropWidth = 0, backdropHeight = 0;
    view.Geometry(backdrop, backdropLeft, backdropTop, backdropWidth, backdropHeight);
    if (left < backdropLeft || top < backdropTop || left + width > backdropLeft + backdropWidth ||
        top + height > backdropTop + backdropHeight)
      return testing::AssertionFailure() << "the maximised window (" << backdropWidth << "x" << backdropHeight << "+"
                                         << backdropLeft << "+" << backdropTop << ") does not lie under the cockroach ("
                                         << width << "x" << height << "+" << left << "+" << top << ")";
    const auto frame = FramePixels(fly);
    if (static_cast<int>(frame.size()) != width * height)
      return testing::AssertionFailure() << "the window is " << width << "x" << height << ", its frame has "
                                         << frame.size() << " pixels";
    const int darkestBody = DarkestBody(frame);
    int wrong = 0;
    std::string first;
    const bool shown = WaitUntil(
        [&] {
          // Read again each time: a window manager may still be placing the window (KWin maps
          // its frame at 0,0 first).
          view.Geometry(XWindow(fly.Window()), left, top, width, height);
          if (static_cast<int>(frame.size()) != width * height) return false;
          const auto screen = CaptureScreen(left, top, width, height);
          wrong = 0;
          first.clear();
          for (int index = 0; index < width * height; ++index) {
            const Pixel expected = Expected(frame[index], composited, darkestBody);
            if (Close(screen[index], expected, composited ? kBlendTolerance : 0)) continue;
            if (wrong++ == 0)
              first = "at " + std::to_string(index % width) + "," + std::to_string(index / width) + " the screen shows " +
                      Rgb(screen[index]) + " instead of " + Rgb(expected) + " (frame alpha " +
                      std::to_string(frame[index].Alpha) + ")";
          }
          return wrong == 0;
        },
        kRepaintSeconds);
    if (shown) return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure() << (composited ? "composited" : "without a compositor") << ", frame "
                                               << fly.FrameName() << " at " << left << "," << top << ": " << wrong
                                               << " of " << width * height << " pixels wrong; " << first;
    // Whose fault: a compositor draws what the window holds; one that missed a change shows it
    // at its next repaint, which a window mapped elsewhere brings about.
    if (composited) {
      failure << "; the window itself holds "
              << (view.Pixels(XWindow(fly.Window()), width, height) == frame ? "the frame" : "other pixels");
      const TestWindow elsewhere(view, view.MakeWindow(0, 0, 10, 10));
      Settle();
      const auto screen = CaptureScreen(left, top, width, height);
      int wrongAfter = 0;
      for (int index = 0; index < width * height; ++index)
        wrongAfter += Close(screen[index], Expected(frame[index], true, darkestBody), kBlendTolerance) ? 0 : 1;
      failure << "; after a repaint elsewhere " << wrongAfter << " pixels are wrong";
    }
    return failure;
  }

  // Whether the window is shown and the window manager has made it larger than the 400x300 it
  // asked for (it maps it first and maximises it in its own time).
  bool Maximised(xcb_window_t window) {
    if (!view.Viewable(window)) return false;
    int left = 0, top = 0, width = 0, height = 0;
    view.Geometry(window, left, top, width, height);
    return width > 400 && height > 300;
  }

  static bool Close(const Pixel& shown, const Pixel& expected, int tolerance) {
    return std::abs(shown.Blue - expected.Blue) <= tolerance && std::abs(shown.Green - expected.Green) <= tolerance &&
           std::abs(shown.Red - expected.Red) <= tolerance;
  }
};

TEST_F(FlyMatrixTest, ShowsAboveAMaximisedWindowBlendedWithACompositorCutOutInItsColoursWithout) {
  const bool composited = view.SelectionOwner("_NET_WM_CM_S0") != XCB_NONE;
  const TestWindow maximised(view, view.MakeMaximisedWindow(kBackdropColour));
  ASSERT_TRUE(WaitUntil([&] { return Maximised(maximised.Id); })) << "the maximised window was never shown maximised";
  FlyProbe* fly = StandingFly();
  EXPECT_TRUE(ScreenShowsTheFrame(*fly, maximised.Id, composited)) << "standing";
  // A few steps: the window moves and changes its frame (and, without a compositor, its outline).
  // Each from the event loop, as the program's timer gives them, so that what the window manager
  // asks between two steps is answered between them (eight steps at once left mutter showing an
  // earlier frame for good, in about half the runs; one at a time it showed the right one in 8 of 8).
  for (int step = 0; step < kSteps; ++step) {
    fly->Tick();
    WaitUntil([] { return false; }, kStepSeconds);
  }
  EXPECT_TRUE(ScreenShowsTheFrame(*fly, maximised.Id, composited)) << "after " << kSteps << " steps";
}

// A window mapped after the cockroach, and made the active one, stays below it.
TEST_F(FlyMatrixTest, ShowsAboveAWindowMappedAndActivatedAfterIt) {
  const bool composited = view.SelectionOwner("_NET_WM_CM_S0") != XCB_NONE;
  FlyProbe* fly = StandingFly();
  const TestWindow later(view, view.MakeMaximisedWindow(kBackdropColour));
  ASSERT_TRUE(view.Activate(later.Id)) << "the window manager did not activate the window";
  ASSERT_TRUE(WaitUntil([&] { return Maximised(later.Id); })) << "the window was never shown maximised";
  EXPECT_TRUE(ScreenShowsTheFrame(*fly, later.Id, composited));
}

// An active full-screen window (a video, a game, a presentation) covers the cockroach, where the
// window manager stacks it above the windows kept above; once it is full screen no more, the
// cockroach shows above it again.
TEST_F(FlyMatrixTest, ShowsBelowAnActiveFullScreenWindowAndAboveItAfterwards) {
  const bool composited = view.SelectionOwner("_NET_WM_CM_S0") != XCB_NONE;
  FlyProbe* fly = StandingFly();
  const TestWindow fullScreen(view, view.MakeFullScreenWindow(kBackdropColour));
  ASSERT_TRUE(view.Activate(fullScreen.Id)) << "the window manager did not activate the full-screen window";
  int left = 0, top = 0, width = 0, height = 0;
  view.Geometry(XWindow(fly->Window()), left, top, width, height);
  const auto covered = [&] {
    const auto screen = CaptureScreen(left, top, width, height);
    return std::all_of(screen.begin(), screen.end(), [](const Pixel& pixel) { return Close(pixel, kBackdrop, 0); });
  };
  EXPECT_TRUE(WaitUntil(covered, kRepaintSeconds)) << "the active full-screen window does not cover the cockroach";

  view.SetWindowState(fullScreen.Id, {"_NET_WM_STATE_FULLSCREEN"}, false);
  view.SetWindowState(fullScreen.Id, {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}, true);
  ASSERT_TRUE(WaitUntil([&] {
    const auto states = view.AtomNames(view.Property(fullScreen.Id, "_NET_WM_STATE", XCB_ATOM_ATOM));
    return Maximised(fullScreen.Id) &&
           std::find(states.begin(), states.end(), "_NET_WM_STATE_FULLSCREEN") == states.end();
  })) << "the window did not leave full screen for maximised";
  EXPECT_TRUE(ScreenShowsTheFrame(*fly, fullScreen.Id, composited)) << "above the window that was full screen";
}

// Each state the window manager says it supports (_NET_SUPPORTED) is on the window: i3, for one,
// keeps floating windows above without _NET_WM_STATE_ABOVE. The focus is never the cockroach's,
// neither the keyboard's nor the window manager's active window.
TEST_F(FlyMatrixTest, IsKeptAboveOutOfTheTaskbarThePagerAndTheFocusWhereTheWindowManagerSupportsIt) {
  FlyProbe* fly = StandingFly();
  const xcb_window_t window = XWindow(fly->Window());
  const auto supported = view.AtomNames(view.Property(view.Root(), "_NET_SUPPORTED", XCB_ATOM_ATOM));
  const auto supports = [&](const std::string& name) {
    return std::find(supported.begin(), supported.end(), name) != supported.end();
  };
  for (const std::string state : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
    if (!supports(state)) continue;
    EXPECT_TRUE(WaitUntil([&] {
      const auto states = view.AtomNames(view.Property(window, "_NET_WM_STATE", XCB_ATOM_ATOM));
      return std::find(states.begin(), states.end(), state) != states.end();
    })) << state << " is missing: " << testing::PrintToString(view.AtomNames(view.Property(window, "_NET_WM_STATE", XCB_ATOM_ATOM)));
  }
  if (supports("_NET_WM_DESKTOP")) {
    EXPECT_EQ(view.Property(window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL), std::vector<uint32_t>{0xFFFFFFFF});
  }

  const auto [bodyX, bodyY] = FindPixel(*fly, [](uint8_t a) { return a == 255; });
  int left = 0, top = 0, width = 0, height = 0;
  view.Geometry(window, left, top, width, height);
  view.Click(left + bodyX, top + bodyY, 1);
  Settle();
  EXPECT_NE(view.InputFocus(), window) << "a click on the cockroach gave it the keyboard";
  // The active window comes first (xfwm4 writes a second value after it).
  const auto active = view.Property(view.Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
  EXPECT_TRUE(active.empty() || active[0] != window)
      << "a click on the cockroach made it the window manager's active window";
}

// The desktop's processes log to STATE/NAME.log: their text since `sizes` was taken (file by
// file), and the sizes now.
std::string LogsSince(std::map<std::string, uintmax_t>& sizes) {
  std::string added;
  for (const auto& entry : std::filesystem::directory_iterator(std::getenv("SKIT_DESKTOP_STATE"))) {
    if (entry.path().extension() != ".log") continue;
    std::ifstream log(entry.path(), std::ios::binary);
    log.seekg(static_cast<std::streamoff>(sizes[entry.path().string()]));
    std::ostringstream text;
    text << log.rdbuf();
    added += text.str();
    sizes[entry.path().string()] = entry.file_size();
  }
  return added;
}

TEST_F(FlyMatrixTest, GivesTheWindowManagerNothingToWarnAbout) {
  std::map<std::string, uintmax_t> sizes;
  LogsSince(sizes);
  FlyProbe* fly = StandingFly();
  fly->SetOnTop(false);
  fly->SetOnTop(true);
  Settle();
  std::ostringstream id;
  id << "0x" << std::hex << XWindow(fly->Window());
  std::istringstream added(LogsSince(sizes));
  for (std::string line; std::getline(added, line);)
    EXPECT_EQ(line.find(id.str()), std::string::npos) << "the desktop logged about the cockroach: " << line;
}

// The window below is an application's window, managed and maximised, as a user's would be.
TEST_F(FlyMatrixTest, TakesClicksOnlyWhereItIsNotTransparent) {
  const TestWindow maximised(view, view.MakeMaximisedWindow(kBackdropColour));
  ASSERT_TRUE(WaitUntil([&] { return Maximised(maximised.Id); })) << "the maximised window was never shown maximised";
  FlyProbe* fly = StandingFly();
  ExpectClicksThroughTransparentPixelsOnly(*fly, maximised.Id);
}

}  // namespace
}  // namespace desktop_test
