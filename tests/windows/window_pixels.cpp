#include "tests/windows/window_pixels.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace wine_test {
namespace {

// The fields of an XWD file header (all big-endian 32-bit) that the reader needs, by index.
enum XwdField {
  kHeaderSize = 0,
  kPixmapWidth = 4,
  kPixmapHeight = 5,
  kByteOrder = 7,
  kBitsPerPixel = 11,
  kBytesPerLine = 12,
  kColorCount = 19,
};
constexpr size_t kXwdFieldCount = 25;
constexpr size_t kXwdColorSize = 12;

uint32_t Field(const std::vector<uint8_t>& file, size_t index) {
  const uint8_t* bytes = file.data() + index * 4;
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Wine starts a Unix program but gives no handle to wait on, so xwd writes to a scratch file
// that is renamed once complete, and the test waits for the name to appear.
std::vector<uint8_t> RunXwd(uintptr_t xWindow) {
  // Process ids repeat across Wine prefixes, which run side by side (one per screen
  // resolution), so the scratch file is named by the X display too.
  std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
  std::replace_if(display.begin(), display.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
  const std::string unixPath = "/tmp/skit-xwd" + display + "-" + std::to_string(GetCurrentProcessId()) + ".xwd";
  const std::string windowsPath = "Z:" + unixPath;
  std::remove(windowsPath.c_str());
  std::string command = "/bin/sh -c \"/usr/bin/xwd -silent -id " + std::to_string(xWindow) + " -out " + unixPath +
                        ".part && mv " + unixPath + ".part " + unixPath + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    throw std::runtime_error("cannot start '" + command + "': error " + std::to_string(GetLastError()));
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const uint64_t deadline = GetTickCount64() + 10000;
  while (GetFileAttributesA(windowsPath.c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount64() < deadline) Sleep(20);
  std::vector<uint8_t> file = ReadFile(windowsPath);
  std::remove(windowsPath.c_str());
  if (file.size() < kXwdFieldCount * 4) throw std::runtime_error("'" + command + "' wrote no image within 10 s");
  return file;
}

}  // namespace

WindowImage CaptureWindow(HWND window) {
  const auto xWindow = reinterpret_cast<uintptr_t>(GetPropA(window, "__wine_x11_whole_window"));
  if (xWindow == 0) throw std::runtime_error("the window has no X window (not mapped?)");
  const std::vector<uint8_t> file = RunXwd(xWindow);

  WindowImage image;
  image.width = static_cast<int>(Field(file, kPixmapWidth));
  image.height = static_cast<int>(Field(file, kPixmapHeight));
  image.bitsPerPixel = static_cast<int>(Field(file, kBitsPerPixel));
  if (image.bitsPerPixel != 32 || Field(file, kByteOrder) != 0)
    throw std::runtime_error("xwd image is not 32-bit LSB first: " + std::to_string(image.bitsPerPixel) + " bpp");
  const size_t bytesPerLine = Field(file, kBytesPerLine);
  const size_t dataStart = Field(file, kHeaderSize) + Field(file, kColorCount) * kXwdColorSize;
  if (dataStart + bytesPerLine * image.height > file.size()) throw std::runtime_error("xwd image is cut short");
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = file.data() + dataStart + bytesPerLine * y;
    image.bgra.insert(image.bgra.end(), row, row + image.width * 4);
  }
  return image;
}

}  // namespace wine_test
