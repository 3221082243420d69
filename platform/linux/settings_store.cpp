// The settings store on Linux: a text file that a person can read and edit,
// $XDG_CONFIG_HOME/<program in lower case>/settings.conf ($XDG_CONFIG_HOME only when it is an
// absolute path, else $HOME/.config).
//
// - UTF-8 text, one value a line: `Name=value`, blanks around the name and the value ignored. A
//   byte-order mark that an editor put before the first line is passed over and written back.
//   Blank lines and lines starting with `#` are kept as they are; so is a line without `=`,
//   which means nothing. Names compare without regard to ASCII case, as registry names do
//   ("StartUp" and "Startup" are one value); of several lines with one name the last counts.
// - A value is a whole number: an optional sign and decimal digits. Digits beyond a 32-bit
//   signed number give "Failed to get data for '<name>'" (as data longer than 4 bytes does in
//   the registry); anything else, an empty value included, gives "Invalid data type for
//   '<name>'". Numbers are written in decimal, a bool as 1 or 0.
// - The file is read once, when the store opens. A missing file or folder is an empty store. A
//   file that is there but cannot be read makes the store unopenable: it finds nothing, every
//   write fails, so that a file we could not read is never replaced, and ReadFailure says why.
// - Each write replaces the whole file in one step (ReplaceFile): the value's last line is
//   rewritten in place, or `Name=value` appended when there is none; every other line stays, in
//   its order. A write that fails raises "Failed to set data for '<name>'" and leaves the file
//   as it was.
#include "platform/settings_store.h"

#include <charconv>
#include <optional>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/linux/user_files.h"

namespace {

constexpr char kFileName[] = "settings.conf";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Quoted(const char* what, const std::string& name) { return std::string(what) + " '" + name + "'"; }

bool IsBlank(char character) { return character == ' ' || character == '\t' || character == '\r'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char LowerCase(char character) {
  return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

bool SameName(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (size_t index = 0; index < left.size(); ++index)
    if (LowerCase(left[index]) != LowerCase(right[index])) return false;
  return true;
}

struct TEntry {
  std::string_view Name;
  std::string_view Value;
};

// The name and value of a `Name=value` line; nothing for comments and other lines.
std::optional<TEntry> ParsedLine(std::string_view line) {
  const std::string_view text = Trimmed(line);
  const size_t equals = text.find('=');
  if (text.empty() || text.front() == '#' || equals == std::string_view::npos) return std::nullopt;
  return TEntry{Trimmed(text.substr(0, equals)), Trimmed(text.substr(equals + 1))};
}

// The index of the line that holds `name`: the last one when there are several.
std::optional<size_t> LineOf(const std::vector<std::string>& lines, std::string_view name) {
  for (size_t index = lines.size(); index-- > 0;)
    if (const auto entry = ParsedLine(lines[index]); entry && SameName(entry->Name, name)) return index;
  return std::nullopt;
}

// A name that a line can hold and give back as it is.
bool IsStorableName(const std::string& name) {
  if (name.empty() || name.front() == '#' || Trimmed(name) != name) return false;
  for (const char character : name)
    if (character == '=' || static_cast<unsigned char>(character) < 0x20) return false;
  return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.emplace_back(text, start, end - start);
    start = end + 1;
  }
  return lines;
}

}  // namespace

const bool kExitDespiteFailedSave = true;

struct TSettingsStore::TState {
  bool Opened = false;
  std::string Folder;
  std::vector<std::string> Lines;
  std::string ReadFailure;
  // Before the first line, as the file had it.
  std::string_view ByteOrderMark;
};

TSettingsStore::TSettingsStore(const std::string& program) : FState(std::make_unique<TState>()) {
  const auto configFolder = UserConfigFolder();
  if (!configFolder) return;
  FState->Folder = *configFolder + "/" + LowerCaseAscii(program);
  const std::string path = FState->Folder + "/" + kFileName;
  std::string text;
  std::string failure;
  if (ReadWholeFile(path, text, failure) == TFileRead::Failed) {
    FState->ReadFailure = "The settings file '" + path + "' cannot be read: " + failure;
    return;
  }
  if (std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    FState->ByteOrderMark = kByteOrderMark;
    text.erase(0, kByteOrderMark.size());
  }
  FState->Lines = SplitLines(text);
  FState->Opened = true;
}

TSettingsStore::~TSettingsStore() = default;

const std::string& TSettingsStore::ReadFailure() const { return FState->ReadFailure; }

bool TSettingsStore::ValueExists(const std::string& name) const { return LineOf(FState->Lines, name).has_value(); }

int TSettingsStore::ReadInteger(const std::string& name) const {
  const auto line = LineOf(FState->Lines, name);
  if (!line) throw ERegistryException(Quoted("Failed to get data for", name));
  std::string_view value = ParsedLine(FState->Lines[*line])->Value;
  // from_chars takes a minus sign but no plus sign.
  if (!value.empty() && value.front() == '+' && value.size() > 1 && value[1] != '-') value.remove_prefix(1);
  int32_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error == std::errc::result_out_of_range && end == value.data() + value.size())
    throw ERegistryException(Quoted("Failed to get data for", name));
  if (error != std::errc() || end != value.data() + value.size())
    throw ERegistryException(Quoted("Invalid data type for", name));
  return number;
}

bool TSettingsStore::ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

void TSettingsStore::WriteInteger(const std::string& name, int value) {
  if (!FState->Opened || !IsStorableName(name)) throw ERegistryException(Quoted("Failed to set data for", name));
  std::vector<std::string> lines = FState->Lines;
  std::string line = name + "=" + std::to_string(value);
  if (const auto index = LineOf(lines, name))
    lines[*index] = std::move(line);
  else
    lines.push_back(std::move(line));
  std::string text(FState->ByteOrderMark);
  for (const std::string& each : lines) text += each + "\n";
  if (!ReplaceFile(FState->Folder, kFileName, text)) throw ERegistryException(Quoted("Failed to set data for", name));
  FState->Lines = std::move(lines);
}

void TSettingsStore::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }
