// The error of the settings store, the same on every system.
#include "platform/settings_store.h"

// Out of line, so that the return address is the code that raises the error.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
ERegistryException::ERegistryException(const std::string& message)
    : std::runtime_error(message), TRaiseSite(SKIT_RETURN_ADDRESS()) {
}
