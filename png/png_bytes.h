#pragma once
// Byte-level helpers shared by the reader's stages.

#include <cstdint>
#include <string>

namespace png_internal {

inline uint32_t ReadBigEndian32(const uint8_t* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
         uint32_t{bytes[3]};
}

inline uint16_t ReadBigEndian16(const uint8_t* bytes) {
  return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

inline bool IsAsciiLetter(uint8_t byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// "0x1a2b3c4d", for CRCs in messages.
std::string Hex32(uint32_t value);

// A chunk type as text for messages: the four letters, or hex bytes when they are not letters.
std::string ChunkTypeName(const uint8_t* type);

}  // namespace png_internal
