#pragma once
// Support for tests that build the program's windows in their own process under Wine.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app_test {

// Handles the thread's messages for `milliseconds`.
void PumpFor(uint32_t milliseconds);
// Handles messages until `done` holds or `milliseconds` have passed; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, uint32_t milliseconds);

// One line of a menu as it is shown.
struct TMenuLine {
  std::wstring Caption;  // empty for a separator
  bool Separator = false;
  bool Default = false;
  bool Submenu = false;
};

// Runs `open`, which opens a popup menu and returns when it closes, reads the menu's lines
// while it is open and then closes it. Empty when no menu opened.
std::vector<TMenuLine> ReadMenuOpenedBy(const std::function<void()>& open);

// A fixture with the application object, freed (with every form) after each test.
class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace app_test
