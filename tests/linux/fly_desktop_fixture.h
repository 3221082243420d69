#pragma once
// Cockroach windows of this process on the test desktop, seen from outside through DesktopView.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "fly/compose_frame.h"
#include "fly/swarm.h"
#include "platform/application.h"
#include "platform/linux/native_window.h"
#include "platform/linux/presentation_clock.h"
#include "platform/linux/x11.h"
#include "tests/fly_probe.h"
#include "tests/linux/desktop_view.h"

namespace desktop_test {

class FlyDesktopFixture : public testing::Test {
 protected:
  using FlyProbe = fly_test::FlyProbe;

  void SetUp() override {
    // The pointer waits in a corner, away from where cockroaches appear.
    view.MovePointer(0, 0);
    desktopWindows = ManagedWindows();
  }
  void TearDown() override {
    fly::CloseAllFlies(*Application);
    // The next test starts on the desktop as this one found it (empty, or the desktop's own
    // panel): the window manager has let go of every window the test made.
    EXPECT_TRUE(WaitUntil([&] { return ManagedWindows() == desktopWindows; })) << "windows were left on the desktop";
  }

  std::vector<uint32_t> ManagedWindows() { return view.Property(view.Root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW); }

  // A cockroach standing at the centre of the screen with its first frame drawn.
  FlyProbe* StandingFly() {
    auto* fly = new FlyProbe;
    fly->SetOnTop(true);
    fly->Timer()->SetEnabled(false);
    EXPECT_TRUE(WaitUntil([&] { return view.Viewable(XWindow(fly->Window())); }))
        << "the cockroach window was never mapped";
    return fly;
  }

  // Waits until the cockroaches' changes went out at a refresh and the X server has handled
  // every request the program (Qt's connection) made.
  static void SyncPresentation() {
    EXPECT_TRUE(WaitUntil([] { return !presentation::HasScheduled(); })) << "no refresh presented the changes";
    xcb_connection_t* connection = x11::Connection();
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }

  // A premultiplied pixel's own colour: how a screen without a compositor shows it, opaque.
  static Pixel OwnColour(const Pixel& premultiplied) {
    const auto straight = [&](uint8_t channel) {
      return static_cast<uint8_t>((channel * 255 + premultiplied.Alpha / 2) / premultiplied.Alpha);
    };
    return {straight(premultiplied.Blue), straight(premultiplied.Green), straight(premultiplied.Red), 0};
  }

  static int Brightness(const Pixel& pixel) { return std::max({pixel.Blue, pixel.Green, pixel.Red}); }

  // The brightest channel of the frame's darkest opaque pixel: a half-transparent pixel darker
  // than that is a speck of shadow, not body.
  static int DarkestBody(const std::vector<Pixel>& frame) {
    int darkest = 255;
    for (const Pixel& pixel : frame)
      if (pixel.Alpha == 255) darkest = std::min(darkest, Brightness(pixel));
    return darkest;
  }

  // The frame the cockroach shows, as premultiplied pixels.
  static std::vector<Pixel> FramePixels(const FlyProbe& fly) {
    const TBitmap& frame = fly::ComposedFrame(fly.FrameName());
    std::vector<Pixel> pixels;
    for (int y = 0; y < frame.Height(); ++y) {
      const uint8_t* row = frame.ScanLine(y);
      for (int x = 0; x < frame.Width(); ++x, row += 4) pixels.push_back({row[0], row[1], row[2], row[3]});
    }
    return pixels;
  }

  // A pixel of the frame whose alpha satisfies `wanted`, in window coordinates.
  template <class Wanted>
  static std::pair<int, int> FindPixel(const FlyProbe& fly, Wanted wanted) {
    const auto pixels = FramePixels(fly);
    const int width = fly.Form()->Width();
    // From the centre outwards, so that a body pixel is on the body, not on a leg.
    for (int radius = 0; radius < width / 2; ++radius)
      for (int y = width / 2 - radius; y <= width / 2 + radius; ++y)
        for (int x = width / 2 - radius; x <= width / 2 + radius; ++x)
          if (wanted(pixels[y * width + x].Alpha)) return {x, y};
    ADD_FAILURE() << "the frame has no such pixel";
    return {0, 0};
  }

  // A window below the cockroach gets the clicks on transparent pixels and not those on the
  // body. The window manager takes the shape over to its frame in its own time: click until a
  // click goes through, then on the body.
  void ExpectClicksThroughTransparentPixelsOnly(const FlyProbe& fly, xcb_window_t below) {
    // Where the program put the window, once the window manager has placed it there (KWin maps
    // its frame at 0,0 first).
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(WaitUntil([&] {
      view.Geometry(XWindow(fly.Window()), left, top, width, height);
      return left == fly.Form()->Left() && top == fly.Form()->Top();
    })) << "the window stays at " << left << "," << top << ", not at " << fly.Form()->Left() << "," << fly.Form()->Top();
    const auto [clearX, clearY] = FindPixel(fly, [](uint8_t a) { return a == 0; });
    const auto [bodyX, bodyY] = FindPixel(fly, [](uint8_t a) { return a == 255; });
    EXPECT_TRUE(WaitUntil([&] {
      view.Click(left + clearX, top + clearY, 1);
      return view.TakeButtonPresses(below) > 0;
    })) << "a click on a transparent pixel at " << left + clearX << "," << top + clearY << " did not go through";
    // A window manager that holds clicks on a managed window (to focus it first) lets them
    // through later: those of the clicks above are let through before the click on the body.
    Settle();
    view.TakeButtonPresses(below);
    view.Click(left + bodyX, top + bodyY, 1);
    Settle();
    EXPECT_EQ(view.TakeButtonPresses(below), 0) << "a click on the body at " << left + bodyX << "," << top + bodyY
                                                << " went through";
  }

  // A window the test made, destroyed however the test ends.
  struct TestWindow {
    TestWindow(DesktopView& view, xcb_window_t id) : View(view), Id(id) {}
    ~TestWindow() { View.Destroy(Id); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    DesktopView& View;
    const xcb_window_t Id;
  };

  DesktopView view;
  std::vector<uint32_t> desktopWindows;
};

}  // namespace desktop_test
