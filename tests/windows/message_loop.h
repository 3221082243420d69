#pragma once
// Running the test thread's message loop for a while, or until something has happened.

#include <windows.h>

#include <cstdint>
#include <functional>

namespace wine_test {

// Handles messages for `milliseconds`.
void PumpFor(uint32_t milliseconds);

// Handles messages until `done` holds or `timeoutMilliseconds` have passed; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, uint32_t timeoutMilliseconds);

// Handles messages until `window` stands elsewhere than `before` (a walking cockroach has
// stepped) or `timeoutMilliseconds` have passed; true when it moved.
bool PumpUntilMovedFrom(HWND window, const RECT& before, uint32_t timeoutMilliseconds);

// Milliseconds from an arbitrary start, for measuring when things happen.
uint64_t NowMilliseconds();

}  // namespace wine_test
