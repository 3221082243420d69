#pragma once
// The last-resort report of an exception that ended start-up before the message loop ran: an
// error box titled "Application Error" with the text
//   Exception <class> in module <file> at <address>.
//   <message>
// where <class> is the exception's class name, <file> the name of the program file (the
// module that holds the raising code) and <address> that code's address, when known. The
// message stands as the exception gives it; unlike the default report, this box adds no full
// stop.

#include <exception>
#include <string>

// The class name of `error` as written in the source, e.g. "ERegistryException".
std::string ExceptionClassName(const std::exception& error);

// The box's text for `error`, raised in `moduleName` at `address`.
std::wstring ApplicationErrorText(const std::exception& error, const std::wstring& moduleName, const void* address);

// Shows the box for `error` and returns when the user has closed it.
void ShowApplicationError(const std::exception& error);
