#pragma once
// Every header of the Win32 backend includes this first: built for another platform, the backend
// stops here with a clear error instead of somewhere deep in the system's headers.

#if !defined(SKIT_PLATFORM_WIN32)
#error "platform/win32 is the Win32 backend: it builds only with SKIT_PLATFORM_WIN32 (SKIT_PLATFORM=win32 in CMake)"
#endif
