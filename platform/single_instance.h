#pragma once
// One running copy of the program per user session, where the system edition wants it.

#include <functional>

// Claims the one running copy of the program for this process, once the application object
// exists. True when no other copy runs: `anotherStart` then runs in the event loop each time a
// later copy starts. False when another copy runs: it has been asked to run its handler (it
// shows its settings window), and this copy should end with exit code 0.
bool ClaimSingleInstance(const std::function<void()>& anotherStart);
