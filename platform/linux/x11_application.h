#pragma once
// Qt's application on Qt's X11 platform (xcb), whatever platform the user chose for Qt programs:
// the program's windows are X11 windows (shapes, images kept on the server), so in a Wayland
// session it runs on XWayland. A user's QT_QPA_PLATFORM (wayland, offscreen, ...) would give Qt
// another platform, on which the program cannot show a cockroach.

#include "platform/linux/backend.h"

#include <QApplication>

#include <memory>

// Makes Qt's application on the xcb platform. The user's QT_QPA_PLATFORM, which Qt reads only
// here, is put back afterwards, so that the programs this one starts (a browser for a web page)
// run as the user chose. Qt keeps references to `argumentCount` and `arguments`.
std::unique_ptr<QApplication> MakeX11Application(int& argumentCount, char** arguments);
