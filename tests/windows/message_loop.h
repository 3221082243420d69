#pragma once
// Running the test thread's message loop for a while, or until something has happened.

#include <cstdint>
#include <functional>

namespace wine_test {

// Handles messages for `milliseconds`.
void PumpFor(uint32_t milliseconds);

// Handles messages until `done` holds or `timeoutMilliseconds` have passed; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, uint32_t timeoutMilliseconds);

// Milliseconds from an arbitrary start, for measuring when things happen.
uint64_t NowMilliseconds();

}  // namespace wine_test
