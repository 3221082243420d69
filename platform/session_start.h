#pragma once
// Whether the program starts with the user's session.

#include <string>

#include "platform/settings_store.h"  // ERegistryException

// Windows: the value <program> under HKCU\Software\Microsoft\Windows\CurrentVersion\Run, holding
// the quoted full path of the running program, written or deleted. Linux: the XDG autostart file
// <configuration folder>/autostart/<program in lower case>.desktop, written or removed.
// Raises ERegistryException "Failed to set data for '<program>'" when the entry cannot be
// written; a failed removal is not reported.
void SetStartWithSession(const std::string& program, bool start);
