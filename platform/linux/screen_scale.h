#pragma once
// The program draws in device pixels and scales its windows, fonts and artwork itself by the
// screen's resolution. Qt's own scaling would scale them a second time and put the cockroaches'
// X11 windows out of step with Qt's idea of them, so it is turned off; a scale the user asked
// Qt for (QT_SCALE_FACTOR, or one plain number in QT_SCREEN_SCALE_FACTORS) is taken over as
// part of the program's own.

#include "platform/linux/backend.h"

// Turns Qt's scaling off and keeps the user's factor. Call once, before the QApplication.
void TakeOverQtScaling();

// The user's factor for Qt taken over by TakeOverQtScaling: 1 when none was set.
double UserScaleFactor();

// Pixels per inch of the screen Qt's windows are on (the settings window, message boxes): its
// logical resolution (Xft.dpi, or QT_FONT_DPI where set) times the user's factor.
int QtScreenPixelsPerInch();
