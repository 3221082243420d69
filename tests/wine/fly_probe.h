#pragma once
// The cockroach probe, and an application object for one test.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/application.h"
#include "tests/fly_probe.h"

namespace wine_test {

using FlyProbe = fly_test::FlyProbe;

// An application object titled as the program is, for one test. The mouse pointer is put in a
// corner, away from where cockroaches appear, so that none freezes under it.
class ApplicationTest : public testing::Test {
 protected:
  ApplicationTest() {
    SetCursorPos(0, 0);
    application.SetTitle("Buzzwhirl");
  }
  TApplication application;
};

}  // namespace wine_test
