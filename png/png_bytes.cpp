#include "png/png_bytes.h"

namespace png_internal {

std::string ChunkTypeName(const uint8_t* type) {
  if (IsAsciiLetter(type[0]) && IsAsciiLetter(type[1]) && IsAsciiLetter(type[2]) && IsAsciiLetter(type[3])) {
    return "'" + std::string(reinterpret_cast<const char*>(type), 4) + "'";
  }
  static const char kHex[] = "0123456789abcdef";
  std::string name = "0x";
  for (int i = 0; i < 4; ++i) {
    name += kHex[type[i] >> 4];
    name += kHex[type[i] & 0xF];
  }
  return name;
}

}  // namespace png_internal
