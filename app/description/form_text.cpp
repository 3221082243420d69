/*
 * Turns the text of a form description into a tree of objects, then hands out its values with
 * checks. Parsing runs top down and line by line: an object line recurses, other lines become
 * properties, and the first violation throws with the number of the line last taken. Objects and
 * properties keep their line numbers, so the accessors can still point into the text afterwards. A
 * lookup marks the property as read before its kind is checked, so RejectUnread must come after
 * the last accessor call on an object.
 */
#include "app/description/form_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "base/utf8_decode.h"

namespace {

// Deeper nesting than any form needs; it keeps a damaged text from exhausting the stack.
constexpr int kMaxDepth = 16;

const char* KindName(TFormValue::TKind kind) {
  // There is no default label, so a compiler that checks enum switches can point out a kind added
  // later.
  switch (kind) {
    case TFormValue::TKind::Integer: return "an integer";
    case TFormValue::TKind::String: return "a string";
    case TFormValue::TKind::Identifier: return "an identifier";
    case TFormValue::TKind::Set: return "a set";
  }
  return "a value";
}

// The cast is needed because isalpha is undefined for negative values, which bytes above 127 are
// where char is signed.
bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool IsValidUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const size_t length = DecodeUtf8Sequence(text, at).Length;
    // A length of zero marks a malformed sequence; going on with it would also keep the loop in
    // place for ever.
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

EFormDescriptionError::EFormDescriptionError(const std::string& source, int line, const std::string& problem)
    : std::runtime_error("The form description " + source + " is damaged: line " + std::to_string(line) + ": " + problem),
      FLine(line) {}

// Reads the text line by line into objects.
class TFormTextParser {
 public:
  // Keeps a view and a reference, no copies, so the text and the source name must outlive the
  // parser.
  TFormTextParser(std::string_view text, const std::string& source) : FText(text), FSource(source) {}

  TFormObject Parse() {
    if (FText.substr(0, 3) == "\xEF\xBB\xBF") FText.remove_prefix(3);  // a byte order mark
    std::optional<TFormObject> root;
    std::string_view line;
    while (NextLine(line)) {
      // Blank lines and comments may follow the root's "end", since NextLine skips them; anything
      // else fails here.
      if (root) Fail("text after the end of " + root->Name);
      root = ParseObject(line, 1);
    }
    // An empty text is one empty line.
    if (!root) throw EFormDescriptionError(FSource, std::max(FLine, 1), "no object in the text");
    // The root is an element of the optional, not a local variable, so without the move the whole
    // tree would be copied.
    return std::move(*root);
  }

 private:
  // The next line that is neither blank nor a comment, trimmed; false at the end of the text.
  bool NextLine(std::string_view& line) {
    while (FPosition < FText.size()) {
      const size_t end = FText.find('\n', FPosition);
      const size_t stop = end == std::string_view::npos ? FText.size() : end;
      std::string_view raw = FText.substr(FPosition, stop - FPosition);
      // Steps over the newline. A last line without one leaves the position one past the size,
      // which ends the loop: for "a\nb" it goes 0, 2, 4 with a size of 3.
      FPosition = stop + 1;
      // Skipped lines are counted too, so that messages agree with an editor's numbering.
      ++FLine;
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      // This check and the next come before comments are skipped, so they hold inside comments as
      // well.
      if (raw.find('\0') != std::string_view::npos) Fail("a NUL byte in the text");
      if (!IsValidUtf8(raw)) Fail("not UTF-8 text");
      line = Trim(raw);
      // A '#' opens a comment only at the front of a line. In "Left = 5 # x" it belongs to the
      // value, which then fails as a number.
      if (!line.empty() && line.front() != '#') return true;
    }
    return false;
  }

  // "object Name: Class" on `header`, then its properties and objects up to its "end".
  TFormObject ParseObject(std::string_view header, int depth) {
    // The root has depth 1, so 16 levels pass and a seventeenth fails at its header, before its
    // body is read.
    if (depth > kMaxDepth) Fail("objects nested more than " + std::to_string(kMaxDepth) + " deep");
    TFormObject object;
    object.FSource = FSource;
    // Taken now because reading the body moves FLine on.
    object.Line = FLine;
    std::string_view rest = header;
    if (!ConsumeWord(rest, "object")) Fail("expected 'object Name: Class', found '" + std::string(header) + "'");
    object.Name = ReadIdentifier(rest, "an object name");
    rest = Trim(rest);
    if (rest.empty() || rest.front() != ':') Fail("expected ':' and a class after the object name " + object.Name);
    rest.remove_prefix(1);
    object.ClassName = ReadIdentifier(rest, "a class name");
    if (!Trim(rest).empty()) Fail("unexpected '" + std::string(Trim(rest)) + "' after the class name");
    // The names are shared by the whole parse, so two objects clash even under different parents.
    if (!FNames.insert(object.Name).second) Fail("a second object named " + object.Name);

    std::set<std::string> properties;  // a set, not a scan per line: long texts stay linear
    std::string_view line;
    while (NextLine(line)) {
      if (line == "end") return object;
      // Tested on a copy, because ParseObject consumes the word "object" from the line itself. The
      // word is thereby reserved: no property name can start with it as its first part, though
      // "objects" can be one.
      std::string_view word = line;
      if (ConsumeWord(word, "object")) {
        // The nested call moves the same position forward, so the loop resumes on the line after
        // the child's "end".
        object.Children.push_back(ParseObject(line, depth + 1));
      } else {
        TFormProperty property = ParseProperty(line);
        if (!properties.insert(property.Name).second) Fail("a second " + property.Name + " in " + object.Name);
        object.Properties.push_back(std::move(property));
      }
    }
    // FLine is now the last line of the text, which says little about the cause, so the message
    // also gives the line where the object began.
    throw EFormDescriptionError(FSource, FLine,
                                "the text ends before the 'end' of " + object.Name + " (line " + std::to_string(object.Line) + ")");
  }

  // "Name.Part = value".
  TFormProperty ParseProperty(std::string_view line) {
    TFormProperty property;
    property.Line = FLine;
    std::string_view rest = line;
    property.Name = ReadIdentifier(rest, "a property name");
    // "Font.Style" takes one round here. Blanks after a dot are dropped by ReadIdentifier, but a
    // blank before a dot ends the name and leads to the missing '=' message.
    while (!rest.empty() && rest.front() == '.') {
      rest.remove_prefix(1);
      property.Name += '.' + ReadIdentifier(rest, "a property name after '.'");
    }
    rest = Trim(rest);
    if (rest.empty() || rest.front() != '=') Fail("expected '=' after " + property.Name);
    rest = Trim(rest.substr(1));
    property.Value = ParseValue(rest, property.Name);
    return property;
  }

  TFormValue ParseValue(std::string_view text, const std::string& property) {
    TFormValue value;
    if (text.empty()) Fail("no value for " + property);
    // The first character alone decides the kind: a quote, a bracket, a letter or underscore, and
    // for the rest a number. A stray "+5" is therefore reported as a bad number.
    if (text.front() == '\'') {
      value.Kind = TFormValue::TKind::String;
      size_t i = 1;
      for (;;) {
        if (i >= text.size()) Fail("the string of " + property + " has no closing quote");
        if (text[i] == '\'') {
          // A doubled quote stands for one and does not close the string. In 'it''s' the quotes at
          // 3 and 4 add a single quote, reading resumes at 5, and the one at 6 closes, giving
          // it's.
          if (i + 1 < text.size() && text[i + 1] == '\'') {
            value.Text += '\'';
            i += 2;
            continue;
          }
          break;
        }
        // Copying byte by byte cannot split a character, as no byte of a multi-byte UTF-8 sequence
        // equals a quote.
        value.Text += text[i++];
      }
      if (!Trim(text.substr(i + 1)).empty()) Fail("unexpected text after the string of " + property);
    } else if (text.front() == '[') {
      value.Kind = TFormValue::TKind::Set;
      std::string_view rest = Trim(text.substr(1));
      // The empty set is handled apart because the loop below demands an identifier in each round.
      // For the same reason "[fsBold,]" fails: after the comma it finds ']'.
      if (!rest.empty() && rest.front() == ']') {
        rest.remove_prefix(1);
      } else {
        for (;;) {
          value.Items.push_back(ReadIdentifier(rest, "an identifier in the set of " + property));
          rest = Trim(rest);
          if (!rest.empty() && rest.front() == ',') {
            rest.remove_prefix(1);
            continue;
          }
          if (rest.empty()) Fail("the set of " + property + " has no closing ']'");
          if (rest.front() != ']') Fail("expected ',' or ']' in the set of " + property + ", found '" + std::string(rest) + "'");
          rest.remove_prefix(1);
          break;
        }
      }
      if (!Trim(rest).empty()) Fail("unexpected text after the set of " + property);
    } else if (IsIdentifierStart(text.front())) {
      value.Kind = TFormValue::TKind::Identifier;
      std::string_view rest = text;
      value.Text = ReadIdentifier(rest, "an identifier");
      if (!Trim(rest).empty()) Fail("unexpected text after the value of " + property);
    } else {
      value.Kind = TFormValue::TKind::Integer;
      value.Integer = ParseInteger(text, property);
    }
    return value;
  }

  // ParseValue has already refused an empty text, so looking at the front is allowed.
  int32_t ParseInteger(std::string_view text, const std::string& property) {
    const std::string shown(text);
    size_t i = text.front() == '-' ? 1 : 0;
    // A lone minus sign has no digits and would otherwise pass as 0.
    if (i == text.size()) Fail("bad number '" + shown + "' for " + property);
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) Fail("bad number '" + shown + "' for " + property);
      magnitude = magnitude * 10 + (text[i] - '0');
      // The limit is one above INT32_MAX because -2147483648 is valid. Checking after each digit
      // also keeps a long row of digits from overflowing the 64-bit magnitude.
      if (magnitude > int64_t(INT32_MAX) + 1) Fail("the number " + shown + " for " + property + " is out of range");
    }
    const int64_t value = text.front() == '-' ? -magnitude : magnitude;
    // The sign decides the edge case: 2147483648 passes the loop but is refused here, while its
    // negative fits.
    if (value > INT32_MAX) Fail("the number " + shown + " for " + property + " is out of range");
    return static_cast<int32_t>(value);
  }

  // The identifier at the start of `rest` (after blanks), which is advanced past it.
  std::string ReadIdentifier(std::string_view& rest, const std::string& what) {
    rest = Trim(rest);
    if (rest.empty() || !IsIdentifierStart(rest.front())) Fail("expected " + what + ", found '" + std::string(rest) + "'");
    size_t length = 1;
    while (length < rest.size() && IsIdentifierChar(rest[length])) ++length;
    std::string identifier(rest.substr(0, length));
    rest.remove_prefix(length);
    return identifier;
  }

  // Whether `rest` starts with the whole word `word`; if so, `rest` is advanced past it.
  static bool ConsumeWord(std::string_view& rest, std::string_view word) {
    // substr stops at the end of the text, so a shorter rest simply compares unequal. On false,
    // `rest` is left untouched.
    if (rest.substr(0, word.size()) != word) return false;
    if (rest.size() > word.size() && IsIdentifierChar(rest[word.size()])) return false;
    rest.remove_prefix(word.size());
    return true;
  }

  // Blames the line last fetched, so a problem has to be raised before NextLine moves on.
  [[noreturn]] void Fail(const std::string& problem) const { throw EFormDescriptionError(FSource, FLine, problem); }

  std::string_view FText;
  const std::string& FSource;
  size_t FPosition = 0;
  int FLine = 0;
  std::set<std::string> FNames;
};

// The parser and its views end with this call; the returned objects own copies of their strings.
TFormObject ParseFormText(std::string_view text, const std::string& source) {
  return TFormTextParser(text, source).Parse();
}

TFormProperty* TFormObject::Find(std::string_view property) {
  for (TFormProperty& candidate : Properties)
    if (candidate.Name == property) {
      // Marked even if the caller then rejects the value, and also for optional properties, since
      // being asked for is what makes a property known.
      candidate.Read = true;
      return &candidate;
    }
  return nullptr;
}

TFormProperty& TFormObject::Require(std::string_view property) {
  if (TFormProperty* found = Find(property)) return *found;
  // The property is absent and has no line, so the message names the object's own line.
  Fail(Name + " (" + ClassName + ") has no " + std::string(property));
}

// Searches the list directly rather than through Find, which would mark the property as read. An
// empty name, the default, matches nothing and falls through to the object's line.
void TFormObject::Fail(const std::string& problem, std::string_view property) const {
  for (const TFormProperty& candidate : Properties)
    if (!property.empty() && candidate.Name == property) FailAt(candidate, problem);
  throw EFormDescriptionError(FSource, Line, problem);
}

void TFormObject::FailAt(const TFormProperty& property, const std::string& problem) const {
  throw EFormDescriptionError(FSource, property.Line, problem);
}

// The result refers into the property passed in, so it lasts no longer than the object's property
// list.
const TFormValue& TFormObject::Expect(const TFormProperty& property, TFormValue::TKind kind) const {
  if (property.Value.Kind != kind)
    FailAt(property, property.Name + " of " + Name + " must be " + KindName(kind) + ", not " + KindName(property.Value.Kind));
  return property.Value;
}

int32_t TFormObject::Integer(std::string_view property) {
  return Expect(Require(property), TFormValue::TKind::Integer).Integer;
}

// Absence gives null, but a property that is there with the wrong kind still throws; optional does
// not mean lenient.
const TFormValue* TFormObject::Optional(std::string_view property, TFormValue::TKind kind) {
  const TFormProperty* found = Find(property);
  return found != nullptr ? &Expect(*found, kind) : nullptr;
}

std::optional<int32_t> TFormObject::OptionalInteger(std::string_view property) {
  const TFormValue* value = Optional(property, TFormValue::TKind::Integer);
  return value != nullptr ? std::optional(value->Integer) : std::nullopt;
}

std::string TFormObject::String(std::string_view property) {
  return Expect(Require(property), TFormValue::TKind::String).Text;
}

std::optional<std::string> TFormObject::OptionalString(std::string_view property) {
  const TFormValue* value = Optional(property, TFormValue::TKind::String);
  return value != nullptr ? std::optional(value->Text) : std::nullopt;
}

std::string TFormObject::Identifier(std::string_view property) {
  return Expect(Require(property), TFormValue::TKind::Identifier).Text;
}

std::optional<std::string> TFormObject::OptionalIdentifier(std::string_view property) {
  const TFormValue* value = Optional(property, TFormValue::TKind::Identifier);
  return value != nullptr ? std::optional(value->Text) : std::nullopt;
}

// `absent` is the result when the property is missing. Spelling is exact: "true" fails, with the
// line of the property.
bool TFormObject::Boolean(std::string_view property, bool absent) {
  const TFormValue* value = Optional(property, TFormValue::TKind::Identifier);
  if (value == nullptr) return absent;
  if (value->Text == "True") return true;
  if (value->Text == "False") return false;
  Fail(std::string(property) + " of " + Name + " must be True or False, not " + value->Text, property);
}

// Keeps "[]" apart from a missing property: the first gives an empty list, the second no list.
std::optional<std::vector<std::string>> TFormObject::OptionalSet(std::string_view property) {
  const TFormValue* value = Optional(property, TFormValue::TKind::Set);
  return value != nullptr ? std::optional(value->Items) : std::nullopt;
}

// Covers this object only, so children need their own call. Properties stand in text order, so the
// topmost unread one is reported.
void TFormObject::RejectUnread() const {
  for (const TFormProperty& property : Properties)
    if (!property.Read) FailAt(property, "unknown property " + property.Name + " of " + Name + " (" + ClassName + ")");
}
