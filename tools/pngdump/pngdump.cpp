// pngdump FILE.png [--rgba OUT]: prints the size, colour type and bit depth of a PNG, and
// optionally writes its pixels as raw 8-bit RGBA. A file the reader refuses gives its error
// on stderr and exit code 1.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "png/png_object.h"

namespace {

int Usage() {
  std::cerr << "usage: pngdump FILE.png [--rgba OUT]\n";
  return 2;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  const bool writeRGBA = argc == 4 && std::strcmp(argv[2], "--rgba") == 0;
  if (argc != 2 && !writeRGBA) return Usage();
  try {
    TPNGObject png;
    png.LoadFromBytes(ReadFile(argv[1]));
    std::cout << png.Width() << "x" << png.Height() << " colour-type "
              << int(png.Header().ColorType) << " bit-depth " << int(png.Header().BitDepth)
              << "\n";
    if (writeRGBA) WriteFile(argv[3], png.ToRGBA8());
    return 0;
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return 1;
  }
}
