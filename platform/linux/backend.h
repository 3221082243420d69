#pragma once
// Every header of the Qt/X11 backend includes this first: built for another platform, the
// backend stops here with a clear error instead of somewhere deep in Qt's or xcb's headers.

#if !defined(SKIT_PLATFORM_QT_X11)
#error "platform/linux is the Qt/X11 backend: it builds only with SKIT_PLATFORM_QT_X11 (SKIT_PLATFORM=qt_x11 in CMake)"
#endif
