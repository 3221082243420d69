// The text format of form descriptions: a damaged text is refused naming its line and what is
// wrong there; a well-formed one reads into the tree of objects it writes.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/description/form_text.h"

namespace {

using namespace std::string_literals;
using TKind = TFormValue::TKind;

// The name handed to the parser as the origin of the text; the damaged-text test expects it back
// in the message, as "The form description TEST is damaged".
const std::string kSource = "TEST";

// `depth` objects, each inside the one before.
std::string Nested(int depth) {
  std::string text;
  for (int level = 1; level <= depth; ++level) text += "object o" + std::to_string(level) + ": T\n";
  for (int level = 1; level <= depth; ++level) text += "end\n";
  return text;
}

// One text that must be refused. Text is a std::string rather than a character pointer so that a
// NUL byte inside it does not cut it short; the rows with such a byte use the s suffix for the
// same reason.
struct TDamagedText {
  const char* Name;
  std::string Text;
  // Counted from 1. For a text that ends too early it is the last line there is, and a final
  // newline does not open another: "object a: T\n  Left = 1\n" gives 2.
  int Line;
  const char* Problem;  // a part of the message after "line N: "
};

// Found by GoogleTest through the argument's type, so that a failing case prints its name instead
// of the raw bytes of the struct.
void PrintTo(const TDamagedText& damaged, std::ostream* out) { *out << damaged.Name; }

const TDamagedText kDamagedTexts[] = {
    // Object headers.
    {"UnknownHeader", "thing a: T\nend\n", 1, "expected 'object Name: Class', found 'thing a: T'"},
    {"HeaderWordRunOn", "objecta: T\nend\n", 1, "expected 'object Name: Class'"},
    {"GarbledObjectName", "object 1a: T\nend\n", 1, "expected an object name, found '1a: T'"},
    {"MissingColon", "object a T\nend\n", 1, "expected ':' and a class after the object name a"},
    {"MissingClass", "object a:\nend\n", 1, "expected a class name, found ''"},
    {"TextAfterClass", "object a: T U\nend\n", 1, "unexpected 'U' after the class name"},
    {"ChildHeaderGarbled", "object a: T\n  object b T\n  end\nend\n", 2, "after the object name b"},
    // Properties and values.
    {"MissingEquals", "object a: T\n  Left 5\nend\n", 2, "expected '=' after Left"},
    {"MissingValue", "object a: T\n  Left =\nend\n", 2, "no value for Left"},
    {"DotWithoutName", "object a: T\n  Font. = 1\nend\n", 2, "expected a property name after '.'"},
    {"PropertyNameIsNumber", "object a: T\n  5 = 5\nend\n", 2, "expected a property name, found '5 = 5'"},
    {"UnterminatedString", "object a: T\n  Caption = 'abc\nend\n", 2, "the string of Caption has no closing quote"},
    {"StringEndsInDoubledQuote", "object a: T\n  Caption = 'it''\nend\n", 2, "has no closing quote"},
    {"LetterInNumber", "object a: T\n  Left = 12a\nend\n", 2, "bad number '12a' for Left"},
    {"LoneMinus", "object a: T\n  Left = -\nend\n", 2, "bad number '-' for Left"},
    {"PlusSign", "object a: T\n  Left = +5\nend\n", 2, "bad number '+5' for Left"},
    {"AboveInt32", "object a: T\n  Left = 2147483648\nend\n", 2, "the number 2147483648 for Left is out of range"},
    {"BelowInt32", "object a: T\n  Left = -2147483649\nend\n", 2, "the number -2147483649 for Left is out of range"},
    {"FarAboveInt64", "object a: T\n  Left = 99999999999999999999999\nend\n", 2, "out of range"},
    {"TextAfterNumber", "object a: T\n  Left = 5 6\nend\n", 2, "bad number '5 6' for Left"},
    {"TextAfterString", "object a: T\n  Caption = 'a' b\nend\n", 2, "unexpected text after the string of Caption"},
    {"TextAfterIdentifier", "object a: T\n  Visible = True False\nend\n", 2, "unexpected text after the value of Visible"},
    {"TextAfterSet", "object a: T\n  Style = [x] y\nend\n", 2, "unexpected text after the set of Style"},
    {"SetWithoutBracket", "object a: T\n  Style = [x, y\nend\n", 2, "the set of Style has no closing ']'"},
    {"SetWithoutComma", "object a: T\n  Style = [x y]\nend\n", 2, "expected ',' or ']' in the set of Style, found 'y]'"},
    {"SetEndsInComma", "object a: T\n  Style = [x,]\nend\n", 2, "expected an identifier in the set of Style, found ']'"},
    {"NumberInSet", "object a: T\n  Style = [1]\nend\n", 2, "expected an identifier in the set of Style"},
    {"DuplicateProperty", "object a: T\n  Left = 1\n  Top = 2\n  Left = 1\nend\n", 4, "a second Left in a"},
    {"DuplicateDottedProperty", "object a: T\n  Font.Name = 'x'\n  Font.Name = 'x'\nend\n", 3, "a second Font.Name in a"},
    // The objects of the text.
    {"DuplicateObjectName", "object a: T\n  object b: T\n  end\n  object b: U\n  end\nend\n", 4, "a second object named b"},
    {"ChildNamedLikeRoot", "object a: T\n  object a: T\n  end\nend\n", 2, "a second object named a"},
    {"TextAfterRootEnd", "object a: T\nend\nobject b: T\nend\n", 3, "text after the end of a"},
    {"EndAfterRootEnd", "object a: T\nend\nend\n", 3, "text after the end of a"},
    {"MissingEnd", "object a: T\n  Left = 1\n", 2, "the text ends before the 'end' of a (line 1)"},
    {"MissingEndWithoutLastNewline", "object a: T\n  Left = 1", 2, "the text ends before the 'end' of a"},
    {"MissingEndAfterBlankLines", "object a: T\n\n# c\n\n", 4, "the text ends before the 'end' of a"},
    {"MissingInnerEnd", "object a: T\n  object b: T\nend\n", 3, "the text ends before the 'end' of a (line 1)"},
    {"NestedBeyondTheLimit", Nested(17), 17, "objects nested more than 16 deep"},
    {"EmptyText", "", 1, "no object in the text"},
    {"OnlyBom", "\xEF\xBB\xBF", 1, "no object in the text"},
    {"OnlyCommentsAndBlanks", "# a\n\n  # b\n", 3, "no object in the text"},
    // Bytes that are no text.
    {"InvalidUtf8", "object a: T\n  Caption = '\xC3('\nend\n", 2, "not UTF-8 text"},
    {"TruncatedUtf8AtEnd", "object a: T\nend\n# \xE8\xAE", 3, "not UTF-8 text"},
    {"OverlongUtf8", "object a: T\n  Caption = '\xC0\xAF'\nend\n", 2, "not UTF-8 text"},
    {"Utf8Surrogate", "object a: T\n  Caption = '\xED\xA0\x80'\nend\n", 2, "not UTF-8 text"},
    {"Utf8AboveUnicode", "object a: T\n  Caption = '\xF4\x90\x80\x80'\nend\n", 2, "not UTF-8 text"},
    {"InvalidUtf8InComment", "# \xFF\nobject a: T\nend\n", 1, "not UTF-8 text"},
    {"NulByte", "object a: T\n  Caption = 'a\0b'\nend\n"s, 2, "a NUL byte"},
    {"NulByteInComment", "object a: T\n# \0\nend\n"s, 2, "a NUL byte"},
    // Line numbers count blank and comment lines, and CRLF ends a line as LF does.
    {"LinesCountedAcrossCrlfAndComments", "\xEF\xBB\xBF# c\r\n\r\nobject a: T\r\n  Left = x1\r\n  Top 2\r\nend\r\n", 5,
     "expected '=' after Top"},
};

class DamagedFormText : public testing::TestWithParam<TDamagedText> {};

// The line is checked twice, as the number the exception carries and as the number written into
// its message, so the two cannot drift apart.
TEST_P(DamagedFormText, IsRefusedNamingTheLineAndTheProblem) {
  const TDamagedText& damaged = GetParam();
  try {
    ParseFormText(damaged.Text, kSource);
    // FAIL returns from the test at once. An exception of another type is not caught below and
    // makes GoogleTest fail the case, so the type of the error is checked too.
    FAIL() << "the text was read";
  } catch (const EFormDescriptionError& error) {
    EXPECT_EQ(error.Line(), damaged.Line);
    const std::string prefix = "The form description TEST is damaged: line " + std::to_string(damaged.Line) + ": ";
    // Taking substr from position 0 is valid for a message shorter than the prefix as well; it
    // then compares unequal instead of throwing.
    EXPECT_EQ(std::string(error.what()).substr(0, prefix.size()), prefix) << error.what();
    // Searched for anywhere in the message, since many rows give only the telling part of it.
    EXPECT_NE(std::string(error.what()).find(damaged.Problem), std::string::npos) << error.what();
  }
}

// The row names become test names, so they must be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(All, DamagedFormText, testing::ValuesIn(kDamagedTexts),
                         [](const auto& info) { return std::string(info.param.Name); });

// The counterpart of the NestedBeyondTheLimit row: 16 levels are read, 17 are refused. Both are
// needed to pin the limit exactly.
TEST(FormText, NestingUpToTheLimitIsRead) {
  const TFormObject root = ParseFormText(Nested(16), kSource);
  const TFormObject* deepest = &root;
  // The root counts as the first level. The walk follows the only child of each object, with
  // pointers into the tree that root owns, so root must outlive them.
  int depth = 1;
  while (!deepest->Children.empty()) deepest = &deepest->Children.front(), ++depth;
  EXPECT_EQ(depth, 16);
  EXPECT_EQ(deepest->Name, "o16");
  EXPECT_EQ(deepest->Line, 16);
}

// What one parsed property must hold. The fields that do not belong to its kind keep their
// defaults and are compared as well, so a string value must leave Integer at 0 and Items empty.
struct TExpectedProperty {
  const char* Name;
  int Line;
  TKind Kind;
  int32_t Integer = 0;
  std::string Text = {};
  std::vector<std::string> Items = {};
};

// Everything the format allows at once: a byte order mark, CRLF and LF line ends, comments and
// blank lines, indentation by blanks and tabs, each kind of value and the limits of integers.
TEST(FormText, AWellFormedTextReadsIntoItsTree) {
  const std::string text =
      "\xEF\xBB\xBF# a comment\r\n"             // 1
      "object frm_1: TForm\r\n"                  // 2
      "  Left = -11\r\n"                         // 3
      "\t Top=0\n"                               // 4
      "\n"                                       // 5
      "  Caption = 'it''s ''quoted'' 设置'  \r\n"  // 6
      "  Empty = ''\n"                           // 7
      "  Font.Style = [fsBold,fsUnderline ]\n"   // 8
      "  Anchors = [ ]\n"                        // 9
      "  Visible = False\n"                      // 10
      "    # an indented comment\n"              // 11
      "  Largest = 2147483647\n"                 // 12
      "  Smallest = -2147483648\n"               // 13
      "  objectName = x\n"                       // 14
      "  object Inner: TPanel\n"                 // 15
      "    object Leaf: TLabel\n"                // 16
      "      Caption = '#not a comment'\n"       // 17
      "    end\n"                                // 18
      "  end\r\n"                                // 19
      "  object Second: TTimer\n"                // 20
      "  end\n"                                  // 21
      "end\r\n"                                  // 22
      "# trailing comment\n"                     // 23
      "\n";
  const TFormObject root = ParseFormText(text, kSource);

  EXPECT_EQ(root.Name, "frm_1");
  EXPECT_EQ(root.ClassName, "TForm");
  EXPECT_EQ(root.Line, 2);
  const TExpectedProperty expected[] = {
      {"Left", 3, TKind::Integer, -11},
      {"Top", 4, TKind::Integer, 0},
      {"Caption", 6, TKind::String, 0, "it's 'quoted' 设置"},
      {"Empty", 7, TKind::String, 0, ""},
      {"Font.Style", 8, TKind::Set, 0, "", {"fsBold", "fsUnderline"}},
      {"Anchors", 9, TKind::Set},
      {"Visible", 10, TKind::Identifier, 0, "False"},
      {"Largest", 12, TKind::Integer, INT32_MAX},
      {"Smallest", 13, TKind::Integer, INT32_MIN},
      {"objectName", 14, TKind::Identifier, 0, "x"},
  };
  // Fatal on a mismatch, because the loop below indexes root.Properties by the length of the
  // expected list.
  ASSERT_EQ(root.Properties.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const TFormProperty& property = root.Properties[i];
    SCOPED_TRACE(expected[i].Name);
    EXPECT_EQ(property.Name, expected[i].Name);
    EXPECT_EQ(property.Line, expected[i].Line);
    EXPECT_EQ(property.Value.Kind, expected[i].Kind);
    EXPECT_EQ(property.Value.Integer, expected[i].Integer);
    EXPECT_EQ(property.Value.Text, expected[i].Text);
    EXPECT_EQ(property.Value.Items, expected[i].Items);
    // Parsing alone leaves each property unread; the accessors set the mark, and RejectUnread
    // later depends on it.
    EXPECT_FALSE(property.Read);
  }

  // Fatal too, as the checks below take children 0 and 1 by index.
  ASSERT_EQ(root.Children.size(), 2u);
  const TFormObject& inner = root.Children[0];
  EXPECT_EQ(inner.Name, "Inner");
  EXPECT_EQ(inner.ClassName, "TPanel");
  EXPECT_EQ(inner.Line, 15);
  EXPECT_TRUE(inner.Properties.empty());
  ASSERT_EQ(inner.Children.size(), 1u);
  const TFormObject& leaf = inner.Children[0];
  EXPECT_EQ(leaf.Name, "Leaf");
  EXPECT_EQ(leaf.Line, 16);
  ASSERT_EQ(leaf.Properties.size(), 1u);
  EXPECT_EQ(leaf.Properties[0].Name, "Caption");
  EXPECT_EQ(leaf.Properties[0].Line, 17);
  EXPECT_EQ(leaf.Properties[0].Value.Text, "#not a comment");
  EXPECT_TRUE(leaf.Children.empty());
  EXPECT_EQ(root.Children[1].Name, "Second");
  EXPECT_EQ(root.Children[1].ClassName, "TTimer");
  EXPECT_EQ(root.Children[1].Line, 20);
}

// The text of one object with a property of each kind, for the accessors.
TFormObject Sample() {
  return ParseFormText(
      "object s: TSample\n"
      "  Count = 7\n"
      "  Title = 'hi'\n"
      "  Mode = True\n"
      "  Style = [a, b]\n"
      "  Flag = Maybe\n"
      "end\n",
      kSource);
}

// Runs the action and expects an EFormDescriptionError with this line and with the problem
// somewhere in its message. Failures here are not fatal, so a test goes on to its next
// expectation; an exception of another type passes through and ends the test.
void ExpectErrorAt(int line, const std::string& problem, const std::function<void()>& action) {
  try {
    action();
    ADD_FAILURE() << "no error for: " << problem;
  } catch (const EFormDescriptionError& error) {
    EXPECT_EQ(error.Line(), line) << error.what();
    EXPECT_NE(std::string(error.what()).find(problem), std::string::npos) << error.what();
  }
}

TEST(FormObject, AccessorsGiveTheValueOfTheirKindAndMarkItRead) {
  TFormObject object = Sample();
  EXPECT_EQ(object.Integer("Count"), 7);
  EXPECT_EQ(object.OptionalString("Title"), "hi");
  EXPECT_TRUE(object.Boolean("Mode", false));
  // The extra parentheses keep the macro from taking the comma between "a" and "b" as the start of
  // another argument.
  EXPECT_EQ(object.OptionalSet("Style"), (std::vector<std::string>{"a", "b"}));
  // The order matters: Flag is the one property not read so far, so it is the one reported. Once
  // Identifier has read it on the next line, RejectUnread has nothing left to refuse.
  ExpectErrorAt(6, "unknown property Flag of s (TSample)", [&] { object.RejectUnread(); });
  EXPECT_EQ(object.Identifier("Flag"), "Maybe");
  EXPECT_NO_THROW(object.RejectUnread());
}

TEST(FormObject, AbsentPropertiesAreNulloptOrTheDefaultAndMarkNothingRead) {
  TFormObject object = Sample();
  EXPECT_EQ(object.OptionalInteger("Left"), std::nullopt);
  EXPECT_EQ(object.OptionalString("Caption"), std::nullopt);
  EXPECT_EQ(object.OptionalIdentifier("Cursor"), std::nullopt);
  EXPECT_EQ(object.OptionalSet("Font.Style"), std::nullopt);
  // Asked once with true and once with false as the default, so an accessor that gave a fixed
  // answer for an absent property would fail one of the two.
  EXPECT_TRUE(object.Boolean("Visible", true));
  EXPECT_FALSE(object.Boolean("Default", false));
  ExpectErrorAt(2, "unknown property Count", [&] { object.RejectUnread(); });
}

TEST(FormObject, AMissingOrMistypedPropertyIsAnErrorOnItsLine) {
  TFormObject object = Sample();
  ExpectErrorAt(1, "s (TSample) has no Left", [&] { object.Integer("Left"); });
  ExpectErrorAt(1, "s (TSample) has no Caption", [&] { object.String("Caption"); });
  ExpectErrorAt(1, "s (TSample) has no Icon", [&] { object.Identifier("Icon"); });
  ExpectErrorAt(2, "Count of s must be a string, not an integer", [&] { object.String("Count"); });
  ExpectErrorAt(3, "Title of s must be an integer, not a string", [&] { object.OptionalInteger("Title"); });
  ExpectErrorAt(4, "Mode of s must be a set, not an identifier", [&] { object.OptionalSet("Mode"); });
  ExpectErrorAt(5, "Style of s must be an identifier, not a set", [&] { object.Identifier("Style"); });
  // Boolean can fail in two ways: Count is no identifier at all, while Flag on the next line is
  // one, but neither True nor False. The default does not hide either error, as it serves absent
  // properties only.
  ExpectErrorAt(2, "Count of s must be an identifier, not an integer", [&] { object.Boolean("Count", false); });
  ExpectErrorAt(6, "Flag of s must be True or False, not Maybe", [&] { object.Boolean("Flag", false); });
  ExpectErrorAt(3, "too long", [&] { object.Fail("too long", "Title"); });
  ExpectErrorAt(1, "no such", [&] { object.Fail("no such", "Absent"); });
}

}  // namespace
