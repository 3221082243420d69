#pragma once
// The text format of form descriptions: objects with properties and nested objects, one item
// per line, UTF-8.
//
//   # a comment
//   object frmMain: TfrmMain
//     Caption = 'Skitterling'       a string: single quotes, '' for a quote
//     ClientWidth = 428             an integer (32-bit, optional minus sign)
//     BorderStyle = bsSingle        an identifier; True and False are the booleans
//     Font.Style = [fsBold]         a set of identifiers
//     object bOK: TButton
//       ...
//     end
//   end
//
// The text holds exactly one object. Property names are dotted names; each appears at most once
// in an object, and every object name at most once in the text. Properties are read through
// the accessors below, which say what is wrong and on which line; a property that no accessor
// read is unknown to the reader (RejectUnread).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A form description that cannot be read: the message names the description, the line and
// what is wrong there.
class EFormDescriptionError : public std::runtime_error {
 public:
  EFormDescriptionError(const std::string& source, int line, const std::string& problem);
  int Line() const { return FLine; }

 private:
  int FLine;
};

struct TFormValue {
  enum class TKind { Integer, String, Identifier, Set };
  TKind Kind = TKind::Integer;
  int32_t Integer = 0;
  std::string Text;                // a string's UTF-8 text, or an identifier
  std::vector<std::string> Items;  // a set's identifiers
};

struct TFormProperty {
  std::string Name;
  TFormValue Value;
  int Line = 0;
  bool Read = false;
};

class TFormObject {
 public:
  std::string Name;
  std::string ClassName;
  int Line = 0;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;

  // Each raises EFormDescriptionError, naming the line, when the property is absent (the
  // unqualified ones only) or holds a value of another kind. True and False are the booleans.
  int32_t Integer(std::string_view property);
  std::optional<int32_t> OptionalInteger(std::string_view property);
  std::string String(std::string_view property);
  std::optional<std::string> OptionalString(std::string_view property);
  std::string Identifier(std::string_view property);
  std::optional<std::string> OptionalIdentifier(std::string_view property);
  bool Boolean(std::string_view property, bool absent);
  std::optional<std::vector<std::string>> OptionalSet(std::string_view property);

  // Raises EFormDescriptionError for the first property that was not read.
  void RejectUnread() const;

  // Raises EFormDescriptionError about this object, naming the line of `property` when the
  // object has it, else the object's own line.
  [[noreturn]] void Fail(const std::string& problem, std::string_view property = {}) const;

 private:
  friend class TFormTextParser;
  TFormProperty* Find(std::string_view property);
  TFormProperty& Require(std::string_view property);
  const TFormValue& Expect(const TFormProperty& property, TFormValue::TKind kind) const;
  // The value of the property, which must be of `kind`, or null when the object has none.
  const TFormValue* Optional(std::string_view property, TFormValue::TKind kind);
  [[noreturn]] void FailAt(const TFormProperty& property, const std::string& problem) const;
  std::string FSource;
};

// Reads a description; `source` names it in messages (the resource name). Raises
// EFormDescriptionError for text that does not follow the format.
TFormObject ParseFormText(std::string_view text, const std::string& source);
