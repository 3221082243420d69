#pragma once
// Cockroach windows of this process on the test desktop, seen from outside through DesktopView.

#include <gtest/gtest.h>

#include "fly/swarm.h"
#include "platform/application.h"
#include "platform/linux/native_window.h"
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
  }
  void TearDown() override {
    fly::CloseAllFlies(*Application);
    // The next test starts on an empty desktop: the window manager has let go of every window.
    EXPECT_TRUE(WaitUntil([&] { return view.Property(view.Root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW).empty(); }))
        << "windows were left on the desktop";
  }

  // A cockroach standing at the centre of the screen with its first frame drawn.
  FlyProbe* StandingFly() {
    auto* fly = new FlyProbe;
    fly->SetOnTop(true);
    fly->Timer()->SetEnabled(false);
    EXPECT_TRUE(WaitUntil([&] { return view.Viewable(XWindow(fly->Window())); }))
        << "the cockroach window was never mapped";
    return fly;
  }

  // Waits until the X server has handled every request the program (Qt's connection) made.
  static void SyncProgram() {
    xcb_connection_t* connection = x11::Connection();
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }

  DesktopView view;
};

}  // namespace desktop_test
