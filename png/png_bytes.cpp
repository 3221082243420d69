/*
 * Formats 32-bit values and chunk types as text for messages.
 */
#include "png/png_bytes.h"

namespace png_internal {

std::string Hex32(uint32_t value) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text = "0x";
  // Starting at the highest four bits keeps leading zeros: 26 becomes 0x0000001a.
  for (int shift = 28; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
  return text;
}

std::string ChunkTypeName(const uint8_t* type) {
  if (IsAsciiLetter(type[0]) && IsAsciiLetter(type[1]) && IsAsciiLetter(type[2]) &&
      IsAsciiLetter(type[3])) {
    // Six quotes, of which the middle four are overwritten.
    std::string name(6, '\'');
    name.replace(1, 4, reinterpret_cast<const char*>(type), 4);
    return name;
  }
  return Hex32(ReadBigEndian32(type));
}

}  // namespace png_internal
