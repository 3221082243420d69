// The screen's resolution as the program sees it, in a process started with the environment of
// one case (see the CMake list): Xft.dpi or QT_FONT_DPI, and the factors a user may have set for
// Qt, which the program takes over so that Qt itself never scales (device pixel ratio 1).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <string>

#include "platform/desktop.h"

namespace {

TEST(ScreenScale, ThePixelsPerInchAreTheCasesAndQtScalesNothing) {
  const char* expected = std::getenv("SKIT_EXPECTED_PIXELS_PER_INCH");
  ASSERT_NE(expected, nullptr) << "the case gives no expected resolution";
  EXPECT_EQ(ScreenPixelsPerInch(), std::stoi(expected));
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->devicePixelRatio(), 1.0);
  EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray());
  EXPECT_EQ(qgetenv("QT_SCREEN_SCALE_FACTORS"), QByteArray());
}

}  // namespace
