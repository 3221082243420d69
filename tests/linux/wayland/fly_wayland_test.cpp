// The cockroaches on sway's layer shell, as the user sees and touches them: the pixels on the
// screen (grim), the compositor's own routing of a pointer (a virtual pointer device), and a
// window of another program beneath them (an X window on sway's Xwayland).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStyleHints>

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "fly/compose_frame.h"
#include "fly/walk.h"
#include "fly/swarm.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/desktop.h"
#include "platform/form.h"
#include "platform/linux/form_native.h"
#include "platform/wayland/display_path.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/wayland/wayland_desktop.h"
#include "platform/wayland/wayland_form_window.h"
#include "tests/fly_probe.h"
#include "tests/linux/desktop_screenshot.h"
#include "tests/linux/desktop_view.h"
#include "tests/linux/wayland/sway_desktop.h"
#include "tests/linux/wayland/test_panel.h"

namespace wayland_test {
namespace {

using desktop_test::CaptureScreen;
using desktop_test::Pixel;
using desktop_test::Settle;
using desktop_test::WaitUntil;
using fly_test::FlyProbe;

// sway's background (scripts/x-desktop.sh), and that of a window beneath the cockroaches.
constexpr Pixel kDesktopColour{0xa5, 0x6e, 0x3a, 0};
constexpr uint32_t kWindowColour = 0xc04020;
constexpr Pixel kWindowPixel{0x20, 0x40, 0xc0, 0};
// Around the frame, pixels that must show what is beneath: the surface is no larger.
constexpr int kBorder = 3;
constexpr double kScreenSeconds = 5;

class FlyWaylandTest : public testing::Test {
 protected:
  void SetUp() override { Pointer().MoveTo(0, 0); }
  void TearDown() override {
    fly::CloseAllFlies(*Application);
    Settle();
  }

  // A cockroach standing where it appeared, its first frame drawn (once the compositor has had
  // a moment: StandingFly).
  static FlyProbe* NewStandingFly(bool onTop) {
    auto* fly = new FlyProbe;
    fly->SetOnTop(onTop);
    fly->Timer()->SetEnabled(false);
    return fly;
  }
  static FlyProbe* StandingFly(bool onTop = true) {
    FlyProbe* fly = NewStandingFly(onTop);
    Settle();
    return fly;
  }

  static TWaylandFormWindow& SurfaceOf(const FlyProbe& fly) {
    return dynamic_cast<TWaylandFormWindow&>(*fly.Form()->Native().Window);
  }

  // What the screen must show in the cockroach's rectangle widened by kBorder: the frame blended
  // over `beneath` (premultiplied: frame + beneath x (255 - alpha) / 255), `beneath` around it.
  static std::vector<Pixel> Expected(const FlyProbe& fly, Pixel beneath) {
    const TBitmap& frame = fly::ComposedFrame(fly.FrameName(), fly.PixelsPerInch());
    std::vector<Pixel> pixels;
    for (int y = -kBorder; y < frame.Height() + kBorder; ++y)
      for (int x = -kBorder; x < frame.Width() + kBorder; ++x) {
        if (x < 0 || y < 0 || x >= frame.Width() || y >= frame.Height()) {
          pixels.push_back(beneath);
          continue;
        }
        const uint8_t* source = frame.ScanLine(y) + x * 4;
        const auto blend = [&](uint8_t channel, uint8_t below) {
          return static_cast<uint8_t>(channel + (below * (255 - source[3]) + 127) / 255);
        };
        pixels.push_back({blend(source[0], beneath.Blue), blend(source[1], beneath.Green),
                          blend(source[2], beneath.Red), 0});
      }
    return pixels;
  }

  // Where a cockroach shows on the screen, kept apart from it (which may be gone): its place,
  // on an output of scale 2 or more the pixel at or before it that starts a logical pixel.
  struct Place {
    int Left, Top, Width, Height;
  };
  static Place PlaceOf(const FlyProbe& fly) {
    const auto shown = [](int pixels) { return pixels - pixels % OutputScale(); };
    return {shown(fly.Form()->Left()), shown(fly.Form()->Top()), fly.Form()->Width(), fly.Form()->Height()};
  }

  // The first pixel of the place widened by kBorder on the screen that differs from `expected`
  // by more than rounding; empty when none does.
  static std::string ScreenDifference(const Place& place, const std::vector<Pixel>& expected) {
    const int width = place.Width + 2 * kBorder;
    const std::vector<Pixel> shown =
        CaptureScreen(place.Left - kBorder, place.Top - kBorder, width, place.Height + 2 * kBorder);
    if (shown.size() != expected.size())
      return "the test expects " + std::to_string(expected.size()) + " pixels of a place of " + std::to_string(shown.size());
    const auto near = [](uint8_t a, uint8_t b) { return std::abs(a - b) <= 1; };
    for (size_t index = 0; index < shown.size(); ++index) {
      const Pixel& s = shown[index];
      const Pixel& e = expected[index];
      if (near(s.Blue, e.Blue) && near(s.Green, e.Green) && near(s.Red, e.Red)) continue;
      return "at " + std::to_string(static_cast<int>(index) % width - kBorder) + "," +
             std::to_string(static_cast<int>(index) / width - kBorder) + " of the frame the screen shows " +
             std::to_string(s.Red) + "," + std::to_string(s.Green) + "," + std::to_string(s.Blue) + ", not " +
             std::to_string(e.Red) + "," + std::to_string(e.Green) + "," + std::to_string(e.Blue);
    }
    return "";
  }

  // Waits until the screen shows `expected` around the place; the last difference if not.
  static std::string AwaitScreen(const Place& place, const std::vector<Pixel>& expected) {
    std::string difference;
    WaitUntil([&] { return (difference = ScreenDifference(place, expected)).empty(); }, kScreenSeconds);
    return difference;
  }
  static std::string AwaitScreen(const FlyProbe& fly, const std::vector<Pixel>& expected) {
    return AwaitScreen(PlaceOf(fly), expected);
  }
  // The place widened by kBorder, all in one colour: nothing of a cockroach there.
  static std::vector<Pixel> Plain(const Place& place, Pixel colour) {
    return std::vector<Pixel>(static_cast<size_t>(place.Width + 2 * kBorder) * (place.Height + 2 * kBorder), colour);
  }

  // A pixel of the cockroach's frame whose alpha satisfies `wanted`, on the screen: from the
  // frame's centre outwards, so that a body pixel is on the body, not on a leg. On an output of
  // scale 2 or more, the compositor's pointer and input regions go by logical pixels: all pixels
  // of the logical pixel must satisfy `wanted`.
  template <class Wanted>
  static std::pair<int, int> ScreenPixel(const FlyProbe& fly, Wanted wanted) {
    const TBitmap& frame = fly::ComposedFrame(fly.FrameName(), fly.PixelsPerInch());
    const Place place = PlaceOf(fly);
    const int scale = OutputScale();
    const auto logicalPixelWanted = [&](int left, int top) {
      for (int y = top; y < std::min(top + scale, frame.Height()); ++y)
        for (int x = left; x < std::min(left + scale, frame.Width()); ++x)
          if (!wanted(frame.ScanLine(y)[x * 4 + 3])) return false;
      return true;
    };
    const int centreX = frame.Width() / 2 / scale * scale, centreY = frame.Height() / 2 / scale * scale;
    for (int radius = 0; radius < std::min(centreX, centreY); radius += scale)
      for (int y = centreY - radius; y <= centreY + radius; y += scale)
        for (int x = centreX - radius; x <= centreX + radius; x += scale)
          if (logicalPixelWanted(x, y)) return {place.Left + x, place.Top + y};
    ADD_FAILURE() << "the frame " << fly.FrameName() << " has no such pixel";
    return {0, 0};
  }
  static std::pair<int, int> BodyPixel(const FlyProbe& fly) {
    return ScreenPixel(fly, [](uint8_t alpha) { return alpha == 255; });
  }
  static std::pair<int, int> ClearPixel(const FlyProbe& fly) {
    return ScreenPixel(fly, [](uint8_t alpha) { return alpha == 0; });
  }

  desktop_test::DesktopView view;
};

// A window of another program, beneath the cockroaches, for as long as the test runs.
class WindowBeneath {
 public:
  explicit WindowBeneath(desktop_test::DesktopView& view) : FView(view), FId(view.MakeMaximisedWindow(kWindowColour)) {}
  ~WindowBeneath() { FView.Destroy(FId); }
  WindowBeneath(const WindowBeneath&) = delete;
  WindowBeneath& operator=(const WindowBeneath&) = delete;
  xcb_window_t Id() const { return FId; }

 private:
  desktop_test::DesktopView& FView;
  const xcb_window_t FId;
};

TEST_F(FlyWaylandTest, LayerSurfacesCoverTheOutputAndMakeTheWorkArea) {
  ASSERT_TRUE(wayland::Active()) << "the cockroaches are not on the layer shell";
  EXPECT_EQ(wayland::Desktop().Scale(), TOutputScale::Whole(OutputScale()));
  EXPECT_EQ(ScreenWidth(), OutputWidth());
  EXPECT_EQ(ScreenHeight(), OutputHeight());
  const TRect area = WorkArea();
  EXPECT_EQ(area.Width(), OutputWidth());
  EXPECT_EQ(area.Height(), OutputHeight());
  // The surfaces' sizes are the compositor's logical pixels.
  for (const bool onTop : {true, false}) {
    EXPECT_EQ(wayland::Desktop().Layer(onTop).Width(), OutputWidth() / OutputScale()) << "on top: " << onTop;
    EXPECT_EQ(wayland::Desktop().Layer(onTop).Height(), OutputHeight() / OutputScale()) << "on top: " << onTop;
  }
}

TEST_F(FlyWaylandTest, ShowsItsFrameBlendedOverTheDesktopAtItsPlace) {
  FlyProbe* fly = StandingFly();
  EXPECT_EQ(fly->Form()->Handle(), TNativeWindow{0}) << "the cockroach has an X window";
  EXPECT_TRUE(SurfaceOf(*fly).Shown());
  EXPECT_EQ(fly->Form()->Left(), OutputWidth() / 2);
  EXPECT_EQ(fly->Form()->Top(), OutputHeight() / 2);
  // The frames drawn for the output's resolution, shown pixel for pixel.
  EXPECT_EQ(fly->PixelsPerInch(), kStandardPixelsPerInch * OutputScale());
  EXPECT_EQ(AwaitScreen(*fly, Expected(*fly, kDesktopColour)), "");
}

TEST_F(FlyWaylandTest, WalksAcrossTheScreen) {
  FlyProbe* fly = StandingFly();
  fly->PlaceWalk(300, 200, 1, 5);
  fly->Tick();
  fly->Tick();
  EXPECT_NE(fly->Form()->Left(), OutputWidth() / 2);
  EXPECT_EQ(AwaitScreen(*fly, Expected(*fly, kDesktopColour)), "") << "at " << fly->Form()->Left() << ","
                                                                   << fly->Form()->Top();
}

// Five cockroaches walking right, one above the other, step hundreds of times a second between
// them; the compositor gets their changes in one batch per repaint of its output, and the
// screen shows the last step.
TEST_F(FlyWaylandTest, WalkingCockroachesReachTheCompositorOncePerRepaint) {
  constexpr int kFlies = 5;
  constexpr double kSeconds = 1;
  // sway's headless output.
  constexpr double kRefreshRate = 60;
  std::vector<FlyProbe*> flies;
  for (int index = 0; index < kFlies; ++index) {
    FlyProbe* fly = NewStandingFly(true);
    fly->PlaceWalk(200, 60 + 130 * index, 1, 1000);
    // Stepping at once, not after the pause a new cockroach starts with.
    fly->Timer()->SetInterval(fly->WalkInterval());
    fly->Timer()->SetEnabled(true);
    flies.push_back(fly);
  }
  Settle();
  std::vector<int> lefts;
  for (const FlyProbe* fly : flies) lefts.push_back(fly->Form()->Left());
  const int before = wayland::Desktop().Pacing().BatchesSent();
  WaitUntil([] { return false; }, kSeconds);
  const int batches = wayland::Desktop().Pacing().BatchesSent() - before;
  EXPECT_LE(batches, kRefreshRate * kSeconds * 1.1) << "more batches than repaints";
  for (FlyProbe* fly : flies) fly->Timer()->SetEnabled(false);
  for (int index = 0; index < kFlies; ++index) {
    EXPECT_NE(flies[index]->Form()->Left(), lefts[index]) << "cockroach " << index << " did not walk";
    EXPECT_EQ(AwaitScreen(*flies[index], Expected(*flies[index], kDesktopColour)), "") << "cockroach " << index;
  }
}

TEST_F(FlyWaylandTest, CloseAllLeavesNothingOnTheScreen) {
  FlyProbe* standing = StandingFly();
  FlyProbe* beneath = StandingFly(false);
  beneath->Form()->SetBounds(100, 100, beneath->Form()->Width(), beneath->Form()->Height());
  for (const FlyProbe* fly : {standing, beneath})
    ASSERT_EQ(AwaitScreen(*fly, Expected(*fly, kDesktopColour)), "") << "on top: " << (fly == standing);
  // The probes go with their windows: their places are taken first.
  const Place places[] = {PlaceOf(*standing), PlaceOf(*beneath)};
  fly::CloseAllFlies(*Application);
  for (const Place& place : places) EXPECT_EQ(AwaitScreen(place, Plain(place, kDesktopColour)), "");
}

// Each frame goes into the shared pool once, however many cockroaches show it, and every
// cockroach's surface goes with it.
TEST_F(FlyWaylandTest, SwarmsLeaveNoSurfacesAndCopyEachFrameOnce) {
  constexpr int kSwarm = 20;
  size_t poolAfterFirst = 0;
  for (int round = 0; round < 3; ++round) {
    for (int index = 0; index < kSwarm; ++index) NewStandingFly(index % 2 == 0);
    Settle();
    EXPECT_EQ(wayland::Desktop().WindowCount(), static_cast<size_t>(kSwarm)) << "round " << round;
    fly::CloseAllFlies(*Application);
    Settle();
    EXPECT_EQ(wayland::Desktop().WindowCount(), 0u) << "round " << round;
    if (round == 0) poolAfterFirst = wayland::Desktop().Frames().Used();
  }
  EXPECT_EQ(wayland::Desktop().Frames().Used(), poolAfterFirst) << "frames shown before were copied again";
}

// A bitmap shown, changed and shown again shows its new pixels: the compositor's copy is made
// again, not kept from the first show.
TEST_F(FlyWaylandTest, ABitmapChangedSinceItWasShownIsShownAnew) {
  constexpr int kSide = 20;
  const Place place{60, 60, kSide, kSide};
  TBitmap square;
  square.SetSize(kSide, kSide, pf32bit);
  const auto paint = [&](Pixel colour) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        uint8_t* pixel = square.ScanLine(y) + x * 4;
        pixel[0] = colour.Blue, pixel[1] = colour.Green, pixel[2] = colour.Red, pixel[3] = 255;
      }
    std::vector<Pixel> expected = Plain(place, kDesktopColour);
    const int width = kSide + 2 * kBorder;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) expected[(y + kBorder) * width + x + kBorder] = {colour.Blue, colour.Green, colour.Red, 0};
    return expected;
  };
  std::unique_ptr<TForm> form(new TForm(Application));
  form->SetBorderStyle(bsNone);
  form->SetBounds(place.Left, place.Top, kSide, kSide);
  ASSERT_EQ(form->MakeLayered(), std::nullopt);
  const std::vector<Pixel> red = paint({0, 0, 255, 0});
  ASSERT_TRUE(form->UpdateLayered(square, 255));
  form->Show();
  ASSERT_EQ(AwaitScreen(place, red), "");
  const std::vector<Pixel> green = paint({0, 255, 0, 0});
  ASSERT_TRUE(form->UpdateLayered(square, 255));
  EXPECT_EQ(AwaitScreen(place, green), "") << "the square shows the pixels of its first show";
}

// While the compositor reads nothing for a moment (busy, as KWin is when an output's scale
// changes), frames with large input regions (a checkerboard: a run per pixel pair, hundreds of
// kilobytes of requests in all) fill the socket: the program waits instead of losing the
// connection, and a frame made then shows once the compositor reads again.
TEST_F(FlyWaylandTest, FramesMadeWhileTheCompositorReadsNothingAllReachIt) {
  constexpr int kSide = 64, kFrames = 12;
  const Place place{80, 80, kSide, kSide};
  std::vector<std::unique_ptr<TBitmap>> boards;
  for (int index = 0; index < kFrames; ++index) {
    auto& board = boards.emplace_back(std::make_unique<TBitmap>());
    board->SetSize(kSide, kSide, pf32bit);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        uint8_t* pixel = board->ScanLine(y) + x * 4;
        const uint8_t value = (x + y + index) % 2 == 0 ? 255 : 0;
        pixel[0] = pixel[1] = pixel[2] = pixel[3] = value;
      }
  }
  std::unique_ptr<TForm> form(new TForm(Application));
  form->SetBorderStyle(bsNone);
  form->SetBounds(place.Left, place.Top, kSide, kSide);
  ASSERT_EQ(form->MakeLayered(), std::nullopt);
  form->Show();

  ucred compositor{};
  socklen_t size = sizeof compositor;
  ASSERT_EQ(getsockopt(wl_display_get_fd(wayland::Desktop().Connection().Display()), SOL_SOCKET, SO_PEERCRED,
                       &compositor, &size),
            0);
  ASSERT_EQ(kill(compositor.pid, SIGSTOP), 0) << "the compositor " << compositor.pid << " cannot be stopped";
  std::thread resume([pid = compositor.pid] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    kill(pid, SIGCONT);
  });
  for (const auto& board : boards) EXPECT_TRUE(form->UpdateLayered(*board, 255));
  resume.join();
  const int error = wl_display_get_error(wayland::Desktop().Connection().Display());
  ASSERT_EQ(error, 0) << "the connection to the compositor broke: " << std::strerror(error);

  std::vector<Pixel> expected = Plain(place, kDesktopColour);
  const int width = kSide + 2 * kBorder;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if ((x + y + kFrames - 1) % 2 == 0) expected[(y + kBorder) * width + x + kBorder] = {255, 255, 255, 0};
  EXPECT_EQ(AwaitScreen(place, expected), "");
}

TEST_F(FlyWaylandTest, OnTopChoosesTheLayerAndKeepsThePlace) {
  FlyProbe* fly = StandingFly();
  WindowBeneath window(view);
  EXPECT_EQ(AwaitScreen(*fly, Expected(*fly, kWindowPixel)), "") << "on top, over a window";
  const int left = fly->Form()->Left(), top = fly->Form()->Top();
  fly->SetOnTop(false);
  EXPECT_FALSE(SurfaceOf(*fly).OnTop());
  EXPECT_EQ(AwaitScreen(*fly, Plain(PlaceOf(*fly), kWindowPixel)), "")
      << "not on top, the window hides it";
  fly->SetOnTop(true);
  EXPECT_EQ(AwaitScreen(*fly, Expected(*fly, kWindowPixel)), "") << "on top again";
  EXPECT_EQ(fly->Form()->Left(), left);
  EXPECT_EQ(fly->Form()->Top(), top);
}

TEST_F(FlyWaylandTest, ClicksOnTransparentPixelsReachTheWindowBeneathAndOnTheBodyDoNot) {
  FlyProbe* fly = StandingFly();
  WindowBeneath window(view);
  ASSERT_EQ(AwaitScreen(*fly, Expected(*fly, kWindowPixel)), "");
  view.TakeButtonPresses(window.Id());
  const auto [clearX, clearY] = ClearPixel(*fly);
  Pointer().MoveTo(clearX, clearY);
  Pointer().Click();
  EXPECT_TRUE(WaitUntil([&] { return view.TakeButtonPresses(window.Id()) > 0; }, kScreenSeconds))
      << "a click at " << clearX << "," << clearY << " did not go through";
  const auto [bodyX, bodyY] = BodyPixel(*fly);
  Pointer().MoveTo(bodyX, bodyY);
  Pointer().Click();
  Settle();
  EXPECT_EQ(view.TakeButtonPresses(window.Id()), 0) << "a click on the body at " << bodyX << "," << bodyY
                                                    << " went through";
}

struct PanelCase {
  const char* Name;
  int PanelHeight;
  bool PushedBack;
};

class FlyWaylandPanelTest : public FlyWaylandTest, public testing::WithParamInterface<PanelCase> {};

// A cockroach walking down towards the bottom edge, a step short of the screen's margin: a
// panel's reserved height takes the work area's bottom up past it, and the step out of the
// smaller area pushes it back.
TEST_P(FlyWaylandPanelTest, APanelShrinksTheWorkAreaAndPushesACockroachBack) {
  std::unique_ptr<TestPanel> panel;
  if (GetParam().PanelHeight > 0) panel = std::make_unique<TestPanel>(SwaySocket(), GetParam().PanelHeight);
  const int height = kScreenHeight - GetParam().PanelHeight;
  EXPECT_TRUE(WaitUntil([&] { return WorkArea().Height() == height; }))
      << "the work area is " << WorkArea().Height() << " high, not " << height;
  EXPECT_EQ(WorkArea().Width(), kScreenWidth);
  FlyProbe* fly = StandingFly();
  constexpr int kHeadingDown = 4;
  const double startY = kScreenHeight - fly::kInnerExtent - 10;
  fly->PlaceWalk(400, startY, kHeadingDown, 5);
  fly->Tick();
  if (GetParam().PushedBack)
    EXPECT_LT(fly->Y(), startY) << "the step out of the work area was not pushed back";
  else
    EXPECT_GT(fly->Y(), startY) << "the walk down did not go on";
  panel.reset();
  EXPECT_TRUE(WaitUntil([&] { return WorkArea().Height() == kScreenHeight; })) << "the panel's room stays reserved";
}

// A cockroach that stands where a new panel goes is put back above it at once, though it does
// not walk.
TEST_F(FlyWaylandTest, APanelThatCoversAStandingCockroachPutsItBackAtOnce) {
  FlyProbe* fly = StandingFly();
  const double bottomY = kScreenHeight - fly::kInnerExtent;
  fly->PlaceWalk(400, bottomY, 4, 5);
  const TestPanel panel(SwaySocket(), 40);
  EXPECT_TRUE(WaitUntil([&] { return fly->Y() == bottomY - 40; }, 1)) << "the cockroach stands at " << fly->Y();
  EXPECT_EQ(fly->X(), 400);
}

INSTANTIATE_TEST_SUITE_P(Panels, FlyWaylandPanelTest,
                         testing::Values(PanelCase{"NoPanel", 0, false}, PanelCase{"PanelOf40", 40, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct PointerCase {
  const char* Name;
  bool OnBody;
  bool Freezes;
};

class FlyWaylandPointerTest : public FlyWaylandTest, public testing::WithParamInterface<PointerCase> {};

TEST_P(FlyWaylandPointerTest, PointerOverTheBodyAloneFreezesTheWalk) {
  FlyProbe* fly = StandingFly();
  ASSERT_EQ(AwaitScreen(*fly, Expected(*fly, kDesktopColour)), "");
  const auto [x, y] = GetParam().OnBody ? BodyPixel(*fly) : ClearPixel(*fly);
  Pointer().MoveTo(x, y);
  Pointer().MoveTo(x + 1, y);
  if (GetParam().Freezes) {
    EXPECT_TRUE(WaitUntil([&] { return fly->FreezeTicks() > 0; })) << "the pointer at " << x << "," << y;
  } else {
    Settle();
    EXPECT_EQ(fly->FreezeTicks(), 0) << "the pointer at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Places, FlyWaylandPointerTest,
                         testing::Values(PointerCase{"OnTheBody", true, true},
                                         PointerCase{"OnATransparentPixel", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct ClickCase {
  const char* Name;
  int Clicks;
  // Between the clicks, in the events' time stamps: inside the desktop's double-click time or
  // beyond it.
  bool WithinDoubleClickTime;
  bool Hides;
};

class FlyWaylandClickTest : public FlyWaylandTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(FlyWaylandClickTest, ADoubleClickOnTheBodyHidesIt) {
  FlyProbe* fly = StandingFly();
  ASSERT_EQ(AwaitScreen(*fly, Expected(*fly, kDesktopColour)), "");
  const auto [x, y] = BodyPixel(*fly);
  Pointer().MoveTo(x, y);
  const uint32_t doubleClickMs = static_cast<uint32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  Pointer().Click(GetParam().Clicks, GetParam().WithinDoubleClickTime ? doubleClickMs / 4 : doubleClickMs * 2);
  // The pointer's image stays out of the screenshots.
  Pointer().MoveTo(0, 0);
  if (GetParam().Hides) {
    EXPECT_TRUE(WaitUntil([&] { return !fly->Form()->Visible(); })) << "still shown after the double click";
    EXPECT_FALSE(SurfaceOf(*fly).Shown());
    EXPECT_EQ(AwaitScreen(*fly, Plain(PlaceOf(*fly), kDesktopColour)), "")
        << "the hidden cockroach still shows";
  } else {
    Settle();
    EXPECT_TRUE(fly->Form()->Visible());
    EXPECT_EQ(AwaitScreen(*fly, Expected(*fly, kDesktopColour)), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Clicks, FlyWaylandClickTest,
                         testing::Values(ClickCase{"DoubleClick", 2, true, true},
                                         ClickCase{"TwoSlowClicks", 2, false, false},
                                         ClickCase{"OneClick", 1, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace wayland_test
