// Writes the C++ source of the built-in frame table (res/frame_table.h): each frame file as a
// byte array, and a table of (upper-case name, bytes) sorted by name for a binary search.
//
//   frame_embed OUTPUT DIRECTORY NAME...
//
// Each NAME is read from DIRECTORY/NAME.png. The bytes are written as string literals of
// three-digit octal escapes: g++ reads a string literal several times faster, and in a fifth of
// the memory, than a brace list of numbers. Every escape has all three digits, so a following
// escape can never be read as part of it. The source is written beside OUTPUT and renamed over
// it only once complete, so a failed run leaves nothing the build would take as up to date.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Frame {
  std::string name;  // upper case
  std::vector<unsigned char> bytes;
};

// Names go into the source as string literals and identifiers, and into file names, so only
// letters, digits and underscores are taken.
bool IsPlainName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The bytes as adjacent string literals of 64 bytes each, one to a line.
void WriteBytes(std::ostream& out, const std::vector<unsigned char>& bytes) {
  constexpr size_t kBytesPerLine = 64;
  if (bytes.empty()) {
    out << "    \"\"";
    return;
  }
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % kBytesPerLine == 0) out << (i == 0 ? "    \"" : "\"\n    \"");
    const unsigned b = bytes[i];
    const char escape[4] = {'\\', char('0' + (b >> 6)), char('0' + ((b >> 3) & 7)),
                            char('0' + (b & 7))};
    out.write(escape, sizeof escape);
  }
  out << '"';
}

void WriteSource(std::ostream& out, const std::vector<Frame>& frames) {
  // Each array is declared extern and then defined. So declared, g++ describes it in the debug
  // information by its address alone; defined at once (with or without extern), it copies the
  // whole value there too, which doubled the object in builds with debug information.
  out << "// Generated at build time by frame_embed from the committed frame files; do not edit.\n"
         "#include \"res/frame_table.h\"\n\n"
         "namespace frame_table_data {\n\n";
  // An array initialised by a string literal holds its closing NUL too: the table's sizes
  // leave it out.
  for (const Frame& frame : frames) {
    out << "extern const unsigned char k" << frame.name << "[];\n"
        << "const unsigned char k" << frame.name << "[] =\n";
    WriteBytes(out, frame.bytes);
    out << ";\n\n";
  }
  out << "}  // namespace frame_table_data\n\n"
         "namespace {\n\n"
         "using namespace frame_table_data;\n\n"
         "constexpr FrameTableEntry kEntries[] = {\n";
  for (const Frame& frame : frames)
    out << "    {\"" << frame.name << "\", {k" << frame.name << ", sizeof k" << frame.name
        << " - 1}},\n";
  out << "};\n\n"
         "}  // namespace\n\n"
         "std::span<const FrameTableEntry> FrameTableEntries() { return kEntries; }\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: frame_embed OUTPUT DIRECTORY NAME...\n";
    return 2;
  }
  const std::filesystem::path output = argv[1];
  const std::filesystem::path directory = argv[2];

  std::vector<Frame> frames;
  for (int i = 3; i < argc; ++i) {
    const std::string name = argv[i];
    if (!IsPlainName(name)) {
      std::cerr << "frame_embed: \"" << name << "\" is not a frame name (letters, digits, _)\n";
      return 1;
    }
    Frame frame{UpperCase(name), {}};
    const std::filesystem::path file = directory / (name + ".png");
    if (!ReadFile(file, frame.bytes)) {
      std::cerr << "frame_embed: cannot read " << file.string() << "\n";
      return 1;
    }
    frames.push_back(std::move(frame));
  }
  std::sort(frames.begin(), frames.end(),
            [](const Frame& a, const Frame& b) { return a.name < b.name; });
  const auto same = std::adjacent_find(
      frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.name == b.name; });
  if (same != frames.end()) {
    std::cerr << "frame_embed: two frames are named " << same->name << " (case ignored)\n";
    return 1;
  }

  std::filesystem::path partial = output;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    WriteSource(out, frames);
    out.close();
    if (!out) {
      std::cerr << "frame_embed: cannot write " << partial.string() << "\n";
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  if (error) {
    std::cerr << "frame_embed: cannot rename " << partial.string() << " to " << output.string()
              << ": " << error.message() << "\n";
    return 1;
  }
  return 0;
}
