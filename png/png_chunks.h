#pragma once
// Walks the chunks of a PNG file: signature, lengths, CRCs and the order rules of the
// standard. Borrows from the file; copies nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "png/png_bytes.h"
#include "png/png_object.h"

namespace png_internal {

struct TChunkList {
  TPNGHeader Header;
  std::optional<std::span<const uint8_t>> Palette;       // PLTE data
  std::optional<std::span<const uint8_t>> Transparency;  // tRNS data
  // The consecutive IDAT chunks, whole (length, type, data, CRC), and their data bytes in all.
  std::span<const uint8_t> ImageDataChunks;
  uint64_t ImageDataBytes = 0;
};

// Throws EPNGError naming the chunk, its offset and what is wrong.
TChunkList ReadChunks(std::span<const uint8_t> file);

// Calls `use(data)` for the data of each chunk in `chunks`, a run of whole chunks that
// ReadChunks has validated.
template <typename Use>
void ForEachChunkData(std::span<const uint8_t> chunks, Use use) {
  constexpr size_t kLengthAndType = 8, kCrc = 4;
  size_t offset = 0;
  while (offset < chunks.size()) {
    const uint32_t length = ReadBigEndian32(&chunks[offset]);
    use(chunks.subspan(offset + kLengthAndType, length));
    offset += kLengthAndType + length + kCrc;
  }
}

}  // namespace png_internal
