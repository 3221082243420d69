/*
 * Checks the rules of a numeric field: which number a text stands for, how a value that is set is
 * brought into its bounds, and which typed characters are let in. Reading and clamping are
 * separate steps, so a text may give a number outside the bounds.
 */
#include <gtest/gtest.h>

#include "platform/spin_value.h"

namespace {

struct TextCase {
  const char* text;
  int expected;
};

class SpinTextTest : public testing::TestWithParam<TextCase> {};

// Reading never clamps: what the field shows is what the count is, or the minimum 1.
TEST_P(SpinTextTest, ReadsTheWholeNumberShownOrTheMinimum) {
  EXPECT_EQ(spin::ValueOfText(GetParam().text, 1), GetParam().expected) << '"' << GetParam().text << '"';
}

// A leading blank or sign is accepted, but anything after the digits, even a blank, makes the text
// unreadable. A number beyond the int range also gives the minimum: 2147483648 reads as 1, not as
// the largest int.
INSTANTIATE_TEST_SUITE_P(
    Texts, SpinTextTest,
    testing::Values(TextCase{"5", 5}, TextCase{"150", 150}, TextCase{"0", 0}, TextCase{"-3", -3},
                    TextCase{"+7", 7}, TextCase{" 12", 12}, TextCase{"", 1}, TextCase{"abc", 1},
                    TextCase{"2.5", 1}, TextCase{"12a", 1}, TextCase{"-", 1}, TextCase{"5 ", 1},
                    TextCase{"2147483647", 2147483647}, TextCase{"-2147483648", INT32_MIN},
                    TextCase{"2147483648", 1}, TextCase{"99999999999999999999", 1}));

TEST(SpinValue, SettingClampsIntoTheBounds) {
  EXPECT_EQ(spin::Clamped(0, 1, 99), 1);
  EXPECT_EQ(spin::Clamped(-3, 1, 99), 1);
  EXPECT_EQ(spin::Clamped(150, 1, 99), 99);
  EXPECT_EQ(spin::Clamped(42, 1, 99), 42);
  EXPECT_EQ(spin::Clamped(500, 7, 7), 500);  // equal bounds do not clamp
}

TEST(SpinValue, TypingAcceptsNumbersSignsSeparatorAndControlKeysButEnter) {
  // The second argument is the decimal separator, so the same comma is refused beside a point and
  // accepted when it is the separator itself.
  for (wchar_t key : {L'0', L'9', L'+', L'-', L'.', L'\b', L'\x03'}) EXPECT_TRUE(spin::AcceptsKey(key, L'.')) << int(key);
  for (wchar_t key : {L'a', L' ', L',', L'\r', L'e'}) EXPECT_FALSE(spin::AcceptsKey(key, L'.')) << int(key);
  EXPECT_TRUE(spin::AcceptsKey(L',', L','));
}

}  // namespace
