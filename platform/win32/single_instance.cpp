#include "platform/single_instance.h"

// The Windows edition lets several copies run side by side.
bool ClaimSingleInstance(const std::function<void()>&) { return true; }
