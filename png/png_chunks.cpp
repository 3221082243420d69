/*
 * Walks a PNG file from its signature to IEND and returns the parsed header with views of the
 * palette, transparency and image data. ReadChunk proves that a chunk lies inside the file and is
 * intact before ReadChunks acts on its type, so the order checks work on sound chunks. The walk's
 * state is the current offset, the list built so far and its position relative to the IDAT run.
 * The first broken rule throws EPNGError. The returned spans point into the caller's bytes, which
 * must outlive them.
 */
#include "png/png_chunks.h"

#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "png/png_header.h"

namespace png_internal {

namespace {

constexpr uint8_t kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
// These surround the data, so even an empty chunk takes 12 bytes.
constexpr size_t kLengthAndType = 8, kCrc = 4;
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;

// Packs a name in the order ReadBigEndian32 reads it, so chunk types compare as integers: "IDAT"
// is 0x49444154. The array size admits only four characters and the null.
constexpr uint32_t Tag(const char (&name)[5]) {
  return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) |
         (uint32_t(uint8_t(name[2])) << 8) | uint32_t(uint8_t(name[3]));
}
constexpr uint32_t kIHDR = Tag("IHDR"), kPLTE = Tag("PLTE"), kIDAT = Tag("IDAT"),
                   kIEND = Tag("IEND"), kTRNS = Tag("tRNS");

struct TChunk {
  size_t Offset = 0;  // of the length field
  uint32_t Type = 0;
  const uint8_t* TypeBytes = nullptr;
  std::span<const uint8_t> Data;
  size_t End = 0;  // offset just past the CRC
};

// Where the walk stands relative to the run of IDAT chunks.
enum class TImageData { kBefore, kInside, kAfter };

// "chunk 'IDAT' at offset 33": built only when a message needs it.
std::string Where(const TChunk& chunk) {
  return "chunk " + ChunkTypeName(chunk.TypeBytes) + " at offset " + std::to_string(chunk.Offset);
}

void CheckSignature(std::span<const uint8_t> file) {
  if (file.size() < sizeof kSignature ||
      !std::equal(std::begin(kSignature), std::end(kSignature), file.begin())) {
    throw EPNGError("not a PNG file: the 8-byte PNG signature is missing");
  }
}

// Called where a chunk would begin. Ending exactly here means IEND is missing; a few leftover
// bytes are left to CheckChunkHeaderFits, which reports truncation.
void CheckEndReached(std::span<const uint8_t> file, size_t offset) {
  if (offset == file.size()) {
    throw EPNGError("file ends at offset " + std::to_string(offset) + " without an IEND chunk");
  }
}

void CheckChunkHeaderFits(std::span<const uint8_t> file, size_t offset) {
  // The offset is 8 after the signature check or the end of a checked chunk, so it is never past
  // the file and the subtraction cannot wrap.
  if (file.size() - offset < kLengthAndType + kCrc) {
    throw EPNGError("file is truncated: " + std::to_string(file.size() - offset) +
                    " bytes at offset " + std::to_string(offset) + " are too few for a chunk");
  }
}

void CheckChunkLength(const TChunk& chunk, uint32_t length, size_t bytesLeft) {
  if (length > kMaxChunkLength) {
    throw EPNGError(Where(chunk) + ": length " + std::to_string(length) + " exceeds 2^31-1");
  }
  // Comparing with the bytes left, rather than adding the length to an offset, avoids overflow.
  if (length > bytesLeft) {
    throw EPNGError(Where(chunk) + ": file is truncated, length is " + std::to_string(length) +
                    " but only " + std::to_string(bytesLeft) + " bytes follow");
  }
}

void CheckChunkType(const TChunk& chunk, const uint8_t* type) {
  for (int i = 0; i < 4; ++i) {
    if (!IsAsciiLetter(type[i])) {
      throw EPNGError(Where(chunk) + ": chunk type must be four ASCII letters");
    }
  }
}

// The CRC covers the type and the data but not the length field. The two are adjacent in the file,
// so one call over 4 plus the data size covers both.
void CheckCrc(const TChunk& chunk, const uint8_t* typeAndData, uint32_t stored) {
  const uint32_t computed =
      uint32_t(crc32(0, typeAndData, static_cast<uInt>(4 + chunk.Data.size())));
  if (computed != stored) {
    throw EPNGError(Where(chunk) + ": CRC mismatch (stored " + Hex32(stored) + ", computed " +
                    Hex32(computed) + ")");
  }
}

// The fields that Where prints are set before the checks that may need them, and the data and CRC
// are touched only after the length is known to fit. A chunk at offset 33 with length 10 has its
// data at 41, its CRC at 51 and its End at 55.
TChunk ReadChunk(std::span<const uint8_t> file, size_t offset) {
  CheckChunkHeaderFits(file, offset);
  const uint8_t* start = &file[offset];
  const uint32_t length = ReadBigEndian32(start);
  TChunk chunk;
  chunk.Offset = offset;
  chunk.Type = ReadBigEndian32(start + 4);
  chunk.TypeBytes = start + 4;
  // CheckChunkHeaderFits has ensured at least 12 bytes, so this difference is zero or more.
  CheckChunkLength(chunk, length, file.size() - offset - kLengthAndType - kCrc);
  CheckChunkType(chunk, start + 4);
  chunk.Data = file.subspan(offset + kLengthAndType, length);
  chunk.End = offset + kLengthAndType + length + kCrc;
  CheckCrc(chunk, start + 4, ReadBigEndian32(start + kLengthAndType + length));
  return chunk;
}

void CheckHeaderFirst(const TChunk& first) {
  if (first.Type != kIHDR) throw EPNGError(Where(first) + ": the first chunk must be IHDR");
}

void CheckNotRepeated(const TChunk& chunk, bool seen) {
  if (seen) throw EPNGError(Where(chunk) + ": the chunk appears twice");
}

void CheckBeforeImageData(const TChunk& chunk, TImageData imageData) {
  if (imageData != TImageData::kBefore) throw EPNGError(Where(chunk) + ": must come before IDAT");
}

void CheckPaletteAllowed(const TChunk& chunk, uint8_t colorType) {
  if (colorType == kColorGrey || colorType == kColorGreyAlpha) {
    throw EPNGError(Where(chunk) + ": PLTE is not allowed for colour type " +
                    std::to_string(colorType));
  }
}

void CheckPaletteBeforeTransparency(const TChunk& chunk, bool transparencySeen) {
  if (transparencySeen) throw EPNGError(Where(chunk) + ": PLTE must come before tRNS");
}

// Only palette images need PLTE first, since their tRNS refers to palette entries. For RGB, where
// PLTE is optional, CheckPaletteBeforeTransparency catches the wrong order when PLTE arrives.
void CheckTransparencyAfterPalette(const TChunk& chunk, uint8_t colorType, bool paletteSeen) {
  if (colorType == kColorPalette && !paletteSeen) {
    throw EPNGError(Where(chunk) + ": tRNS must come after PLTE");
  }
}

void CheckImageDataConsecutive(const TChunk& chunk, TImageData imageData) {
  if (imageData == TImageData::kAfter) {
    throw EPNGError(Where(chunk) + ": IDAT chunks must be consecutive");
  }
}

// Tests the case bit of the first letter: 'I' (0x49) has it clear and is critical, 't' (0x74) has
// it set and is ancillary.
bool IsCritical(uint32_t type) { return (type & 0x20000000u) == 0; }

void CheckCriticalKnown(const TChunk& chunk) {
  if (IsCritical(chunk.Type)) {
    throw EPNGError(Where(chunk) + ": unknown critical chunk, cannot decode the image");
  }
}

void CheckEndEmpty(const TChunk& chunk) {
  if (!chunk.Data.empty()) {
    throw EPNGError(Where(chunk) + ": IEND must be empty, has " +
                    std::to_string(chunk.Data.size()) + " bytes");
  }
}

void CheckImageDataPresent(const TChunk& end, TImageData imageData) {
  if (imageData == TImageData::kBefore) throw EPNGError(Where(end) + ": no IDAT before IEND");
}

void CheckPalettePresent(const TChunk& end, uint8_t colorType, bool paletteSeen) {
  if (colorType == kColorPalette && !paletteSeen) {
    throw EPNGError(Where(end) + ": colour type 3 needs a PLTE chunk, there is none");
  }
}

void CheckNothingAfterEnd(std::span<const uint8_t> file, const TChunk& end) {
  if (end.End != file.size()) {
    throw EPNGError(std::to_string(file.size() - end.End) + " bytes follow IEND at offset " +
                    std::to_string(end.End));
  }
}

}  // namespace

TChunkList ReadChunks(std::span<const uint8_t> file) {
  CheckSignature(file);
  // A file that holds only the signature is reported as lacking IEND, not as truncated.
  CheckEndReached(file, sizeof kSignature);
  const TChunk first = ReadChunk(file, sizeof kSignature);
  CheckHeaderFirst(first);

  TChunkList list;
  list.Header = ParseHeader(first.Data);
  const uint8_t colorType = list.Header.ColorType;
  TImageData imageData = TImageData::kBefore;
  size_t imageDataStart = 0;
  size_t offset = first.End;
  for (;;) {
    CheckEndReached(file, offset);
    const TChunk chunk = ReadChunk(file, offset);
    offset = chunk.End;
    if (chunk.Type == kIDAT) {
      CheckImageDataConsecutive(chunk, imageData);
      if (imageData == TImageData::kBefore) imageDataStart = chunk.Offset;
      imageData = TImageData::kInside;
      // The span grows from the first IDAT's length field to the latest CRC. Chunks at 33 with 100
      // data bytes and at 145 with 50 give a span of 174 bytes, while ImageDataBytes is 150.
      list.ImageDataChunks = file.subspan(imageDataStart, chunk.End - imageDataStart);
      list.ImageDataBytes += chunk.Data.size();
      continue;
    }
    // Every other chunk ends the run, even an ancillary one that is skipped, so a later IDAT is
    // refused.
    if (imageData == TImageData::kInside) imageData = TImageData::kAfter;

    switch (chunk.Type) {
      case kIHDR:
        // The one permitted IHDR was read before the loop, so this call always throws.
        CheckNotRepeated(chunk, true);
        break;
      case kPLTE:
        // The optional doubles as the seen flag, so a PLTE with no data still counts as present.
        CheckNotRepeated(chunk, list.Palette.has_value());
        CheckBeforeImageData(chunk, imageData);
        CheckPaletteAllowed(chunk, colorType);
        CheckPaletteBeforeTransparency(chunk, list.Transparency.has_value());
        list.Palette = chunk.Data;
        break;
      case kTRNS:
        CheckNotRepeated(chunk, list.Transparency.has_value());
        CheckBeforeImageData(chunk, imageData);
        CheckTransparencyAfterPalette(chunk, colorType, list.Palette.has_value());
        list.Transparency = chunk.Data;
        break;
      case kIEND:
        CheckEndEmpty(chunk);
        CheckImageDataPresent(chunk, imageData);
        CheckPalettePresent(chunk, colorType, list.Palette.has_value());
        CheckNothingAfterEnd(file, chunk);
        // The only exit without an exception. Each turn moves the offset on by at least 12 bytes,
        // so the loop must end.
        return list;
      default:
        CheckCriticalKnown(chunk);  // ancillary chunks we do not use are skipped
        break;
    }
  }
}

}  // namespace png_internal
