// The notification-area record in its version-1 layout.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/notify_icon.h"

namespace {

TEST(TrayIconRecord, FillsTheVersionOneFieldsWithTheTipZeroFilled) {
  // Made-up handle values are enough here, since the test only compares them with what the record
  // holds.
  const auto window = reinterpret_cast<HWND>(uintptr_t{0x1234});
  const auto icon = reinterpret_cast<HICON>(uintptr_t{0x5678});
  const NOTIFYICONDATAA record = NotifyIconRecord(window, 1, 0x0401, icon, "Skitterling");
  // The size with a 64-byte tip: six 4-byte fields and the tip make 88; with 8-byte handles and
  // their padding it is 40 + 64 = 104.
  EXPECT_EQ(record.cbSize, sizeof(void*) == 8 ? 104u : 88u);
  EXPECT_EQ(record.hWnd, window);
  EXPECT_EQ(record.uID, 1u);
  EXPECT_EQ(record.uFlags, 7u);  // NIF_MESSAGE | NIF_ICON | NIF_TIP
  EXPECT_EQ(record.uCallbackMessage, 0x0401u);
  EXPECT_EQ(record.hIcon, icon);
  EXPECT_STREQ(record.szTip, "Skitterling");
  for (size_t at = std::strlen("Skitterling"); at < 64; ++at) EXPECT_EQ(record.szTip[at], '\0') << at;
}

TEST(TrayIconRecord, CutsATipLongerThanItsFieldAndKeepsTheEndingZero) {
  // Of 80 characters 63 remain, which leaves the last of the 64 bytes for the zero.
  const NOTIFYICONDATAA record = NotifyIconRecord(nullptr, 1, 0x0401, nullptr, std::string(80, 't'));
  EXPECT_EQ(std::string(record.szTip), std::string(63, 't'));
}

}  // namespace
