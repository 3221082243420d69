// Broken files: each is refused with an EPNGError that says what is wrong, and the object
// keeps the image it held before.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "png/png_object.h"
#include "png_test_writer.h"

using namespace pngtest;

namespace {

// The 25 bytes of IHDR are length 4, type 4, data 13 and CRC 4. In a file with neither PLTE nor
// tRNS the chunk at this offset is IDAT, so many messages below say "at offset 33".
constexpr size_t kFirstChunkAfterHeader = 33;  // signature 8 + IHDR 25

// Overwrites four bytes in place, most significant first: 0x80000000 becomes 80 00 00 00. Nothing
// checks the range, so offset + 3 must lie inside `bytes`.
void PatchBigEndian32(TBytes& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(value >> (24 - 8 * i));
}

// Offset 0 is the width and 4 the height. The patch is made on the chunk, before Bytes() computes
// the CRC; the same patch on the finished file would leave a stale CRC, and the test could meet a
// CRC error instead of the IHDR message it expects.
void SetHeaderField32(TPngFile& file, size_t offset, uint32_t value) {
  PatchBigEndian32(file.Chunk("IHDR").Data, offset, value);
}

// 5x4 pixels; the filtered data of the 8-bit RGBA image is 4 rows of 1 + 20 bytes.
TSourceImage Rgba() { return RandomImage(5, 4, 6, 8, 7); }
// Colour type 2 may carry a PLTE and a tRNS, each optional, so the cases on their order and length
// start from this image.
TSourceImage Rgb() { return RandomImage(5, 4, 2, 8, 7); }
// Samples run from 0 to 3 here, which makes 4 the smallest transparency key that does not fit.
TSourceImage Grey2() { return RandomImage(5, 4, 0, 2, 7); }
// Bit depth 2, a palette of 4 entries, and index 3 used by the first pixel.
TSourceImage Palette() {
  // Two bits index four entries, so PLTE holds 12 bytes: one entry more is too many for the depth,
  // and one byte more is no multiple of 3.
  TSourceImage image = RandomImage(5, 4, 3, 2, 7);
  // Random samples need not contain a 3. PaletteIndexOutOfRange cuts PLTE to 9 bytes, that is
  // entries 0 to 2, and relies on this pixel to point past them.
  image.Samples[0] = 3;
  return image;
}

// The change falls between filtering and compression, so the zlib stream itself stays well formed
// with a matching checksum, and only the inflated bytes are wrong. `change` is a plain function
// pointer: a lambda passed here cannot capture anything.
TBytes ImageDataWith(const TSourceImage& image, void (*change)(TBytes& filtered)) {
  TBytes filtered = FilteredData(image, TFilter::Cycle);
  change(filtered);
  return Compress(filtered);
}

// The file of Rgba() with its filtered image data changed before compression.
TBytes WithFilteredData(TPngFile file, void (*change)(TBytes& filtered)) {
  // The data is made anew from Rgba(), not taken from `file`, so this helper fits only entries
  // whose Image is Rgba. `change` sees 84 bytes, 21 to a row: the filter type of row 2 is byte 2 *
  // 21 = 42, and dropping 3 bytes leaves the 81 that ImageDataShort expects.
  file.Chunk("IDAT").Data = ImageDataWith(Rgba(), change);
  return file.Bytes();
}

// `to` and `more` must be different vectors, since a vector's insert may not take a range of its
// own elements.
void Append(TBytes& to, const TBytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// One case of the table. Image and Break are functions, so the pixels and the file are made only
// when the test runs, and Break works on its own copy of the file. Name becomes part of the test's
// name and must be unique, of letters and digits.
struct TBrokenFile {
  const char* Name;
  TSourceImage (*Image)();
  TBytes (*Break)(TPngFile file);
  const char* Message;  // the expected message or a part of it; '*' stands for any text
};

// The pieces between the stars must occur in the message in their order, each one after the end of
// the piece before. Neither end is anchored, so a pattern without a star is a plain substring
// search. "chunk 'PLTE' at offset * must come before IDAT" looks for the text up to "offset " and
// then, further on, for " must come before IDAT".
bool MatchesPattern(const std::string& message, const std::string& pattern) {
  size_t from = 0, partStart = 0;
  for (;;) {
    const size_t star = pattern.find('*', partStart);
    // Without another star the count is far larger than what is left, and substr stops at the end
    // of the pattern: the last piece is the whole rest.
    const std::string part = pattern.substr(partStart, star - partStart);
    const size_t found = message.find(part, from);
    if (found == std::string::npos) return false;
    if (star == std::string::npos) return true;
    from = found + part.size();
    partStart = star + 1;
  }
}

// Edits to the chunks of `f` come before Bytes(), which then writes fitting lengths and CRCs, so
// the intended defect is the one met. Cuts and patches of the finished bytes `b` bypass that. IEND
// takes 12 bytes: cutting 20 removes it with the CRC and last 4 data bytes of IDAT, while cutting
// 5 leaves 7 bytes, too few for a chunk. A chunk is 12 bytes longer than its data, so the second
// PLTE of PaletteTwice starts at 33 + 12 + 12 = 57.
const TBrokenFile kBrokenFiles[] = {
    // Signature and chunk structure.
    {"EmptyFile", Rgba, [](TPngFile) { return TBytes{}; }, "8-byte PNG signature is missing"},
    {"BadSignature", Rgba, [](TPngFile f) { f.Signature[1] = 'p'; return f.Bytes(); },
     "8-byte PNG signature is missing"},
    {"SignatureOnly", Rgba, [](TPngFile f) { f.Chunks.clear(); return f.Bytes(); },
     "file ends at offset 8 without an IEND chunk"},
    {"MissingEnd", Rgba, [](TPngFile f) { f.Remove("IEND"); return f.Bytes(); },
     "without an IEND chunk"},
    {"TruncatedInImageData", Rgba,
     [](TPngFile f) { TBytes b = f.Bytes(); b.resize(b.size() - 20); return b; },
     "chunk 'IDAT' at offset 33: file is truncated"},
    {"TruncatedInChunkHeader", Rgba,
     [](TPngFile f) { TBytes b = f.Bytes(); b.resize(b.size() - 5); return b; },
     "are too few for a chunk"},
    {"ChunkLengthBeyondTwoTo31", Rgba,
     [](TPngFile f) {
       // Bytes() derives each length from the data, so a false length can only be patched into the
       // finished file. The first four bytes of a chunk are its length, and 2147483648 is the
       // smallest value above the limit.
       TBytes b = f.Bytes();
       PatchBigEndian32(b, kFirstChunkAfterHeader, 0x80000000);
       return b;
     },
     "'IDAT' at offset 33: length 2147483648 exceeds 2^31-1"},
    {"ChunkTypeNotLetters", Rgba,
     [](TPngFile f) { f.InsertBefore("IDAT", {"ab1d", {1}}); return f.Bytes(); },
     "chunk 0x61623164 at offset 33: chunk type must be four ASCII letters"},
    {"HeaderCrc", Rgba, [](TPngFile f) { f.Chunk("IHDR").CorruptCrc = true; return f.Bytes(); },
     "chunk 'IHDR' at offset 8: CRC mismatch"},
    {"ImageDataCrc", Rgba, [](TPngFile f) { f.Chunk("IDAT").CorruptCrc = true; return f.Bytes(); },
     "chunk 'IDAT' at offset 33: CRC mismatch"},
    {"SkippedChunkCrc", Rgba,
     [](TPngFile f) { f.InsertBefore("IDAT", {"tEXt", {'a', 0, 'b'}, true}); return f.Bytes(); },
     "chunk 'tEXt' at offset 33: CRC mismatch"},
    {"BytesAfterEnd", Rgba,
     [](TPngFile f) { TBytes b = f.Bytes(); b.insert(b.end(), {0, 0, 0}); return b; },
     "3 bytes follow IEND"},
    {"EndNotEmpty", Rgba, [](TPngFile f) { f.Chunk("IEND").Data = {0}; return f.Bytes(); },
     "IEND must be empty, has 1 bytes"},
    {"UnknownCriticalChunk", Rgba,
     [](TPngFile f) { f.InsertBefore("IDAT", {"ZOOM", {}}); return f.Bytes(); },
     "chunk 'ZOOM' at offset 33: unknown critical chunk"},

    // IHDR fields.
    {"HeaderNotFirst", Rgba,
     [](TPngFile f) { f.InsertBefore("IHDR", {"tEXt", {'a', 0}}); return f.Bytes(); },
     "chunk 'tEXt' at offset 8: the first chunk must be IHDR"},
    {"HeaderTwice", Rgba,
     [](TPngFile f) { f.InsertBefore("IDAT", f.Chunk("IHDR")); return f.Bytes(); },
     "chunk 'IHDR' at offset 33: the chunk appears twice"},
    {"HeaderTooLong", Rgba, [](TPngFile f) { f.Chunk("IHDR").Data.push_back(0); return f.Bytes(); },
     "IHDR: length is 14 bytes, must be 13"},
    {"ZeroWidth", Rgba, [](TPngFile f) { SetHeaderField32(f, 0, 0); return f.Bytes(); },
     "IHDR: width is 0"},
    {"ZeroHeight", Rgba, [](TPngFile f) { SetHeaderField32(f, 4, 0); return f.Bytes(); },
     "IHDR: height is 0"},
    {"WidthOverLimit", Rgba, [](TPngFile f) { SetHeaderField32(f, 0, 16385); return f.Bytes(); },
     "IHDR: width 16385 is not supported (limit 16384)"},
    {"HeightBeyondStandard", Rgba,
     [](TPngFile f) { SetHeaderField32(f, 4, 0x80000000); return f.Bytes(); },
     "IHDR: height 2147483648 exceeds 2^31-1"},
    {"UnknownColorType", Rgba, [](TPngFile f) { f.Chunk("IHDR").Data[9] = 5; return f.Bytes(); },
     "IHDR: colour type 5 is invalid"},
    {"BitDepth4ForRgba", Rgba, [](TPngFile f) { f.Chunk("IHDR").Data[8] = 4; return f.Bytes(); },
     "IHDR: bit depth 4 is invalid for colour type 6"},
    {"BitDepth16ForPalette", Palette,
     [](TPngFile f) { f.Chunk("IHDR").Data[8] = 16; return f.Bytes(); },
     "IHDR: bit depth 16 is invalid for colour type 3"},
    {"BitDepth3ForGrey", Grey2, [](TPngFile f) { f.Chunk("IHDR").Data[8] = 3; return f.Bytes(); },
     "IHDR: bit depth 3 is invalid for colour type 0"},
    {"CompressionMethod", Rgba, [](TPngFile f) { f.Chunk("IHDR").Data[10] = 1; return f.Bytes(); },
     "IHDR: compression method 1 is unknown"},
    {"FilterMethod", Rgba, [](TPngFile f) { f.Chunk("IHDR").Data[11] = 1; return f.Bytes(); },
     "IHDR: filter method 1 is unknown"},
    {"InterlaceMethod", Rgba, [](TPngFile f) { f.Chunk("IHDR").Data[12] = 2; return f.Bytes(); },
     "IHDR: interlace method 2 is unknown"},
    {"DecodedSizeOverLimit", Rgba,
     [](TPngFile f) { f.Chunk("IHDR").Data = HeaderData(16384, 16384, 16, 6); return f.Bytes(); },
     "more than the limit of 268435456"},
    {"ImageDataTooShortForSize", Rgba,
     [](TPngFile f) { f.Chunk("IHDR").Data = HeaderData(4000, 4000, 8, 6); return f.Bytes(); },
     "cannot inflate to the 64004000 bytes the image needs"},

    // Chunk order, PLTE and tRNS.
    {"NoImageData", Rgba, [](TPngFile f) { f.Remove("IDAT"); return f.Bytes(); },
     "no IDAT before IEND"},
    {"ImageDataNotConsecutive", Rgba,
     [](TPngFile f) {
       // `data` refers into the file's chunk vector, and InsertBefore may move the elements. The
       // tail is therefore copied and the first part cut to 10 bytes before anything is inserted.
       TChunk& data = f.Chunk("IDAT");
       TChunk second{"IDAT", TBytes(data.Data.begin() + 10, data.Data.end())};
       data.Data.resize(10);
       // Both insertions go directly before IEND, so the order becomes IDAT, tEXt, IDAT, IEND.
       f.InsertBefore("IEND", {"tEXt", {'a', 0}});
       f.InsertBefore("IEND", second);
       return f.Bytes();
     },
     "IDAT chunks must be consecutive"},
    {"PaletteMissing", Palette, [](TPngFile f) { f.Remove("PLTE"); return f.Bytes(); },
     "colour type 3 needs a PLTE chunk"},
    {"PaletteAfterImageData", Palette,
     [](TPngFile f) {
       // A copy, not a reference: Remove destroys the chunk that Chunk() refers to.
       const TChunk palette = f.Chunk("PLTE");
       f.Remove("PLTE");
       f.InsertBefore("IEND", palette);
       return f.Bytes();
     },
     "chunk 'PLTE' at offset * must come before IDAT"},
    {"PaletteTwice", Palette,
     [](TPngFile f) { f.InsertBefore("IDAT", f.Chunk("PLTE")); return f.Bytes(); },
     "'PLTE' at offset 57: the chunk appears twice"},
    {"PaletteForGrey", Grey2,
     [](TPngFile f) { f.InsertBefore("IDAT", {"PLTE", {1, 2, 3}}); return f.Bytes(); },
     "PLTE is not allowed for colour type 0"},
    {"PaletteLengthNotMultipleOfThree", Palette,
     [](TPngFile f) { f.Chunk("PLTE").Data.push_back(0); return f.Bytes(); },
     "PLTE: length 13 is not a multiple of 3"},
    {"PaletteEmpty", Rgb,
     [](TPngFile f) { f.InsertBefore("IDAT", {"PLTE", {}}); return f.Bytes(); },
     "PLTE: 0 entries, must be 1 to 256"},
    {"PaletteTooLongForBitDepth", Palette,
     [](TPngFile f) { Append(f.Chunk("PLTE").Data, {1, 2, 3}); return f.Bytes(); },
     "PLTE: 5 entries are more than bit depth 2 can index"},
    {"PaletteIndexOutOfRange", Palette,
     [](TPngFile f) { f.Chunk("PLTE").Data.resize(9); return f.Bytes(); },
     "palette index 3 is out of range, PLTE has 3 entries"},
    {"PaletteAfterTransparency", Rgb,
     [](TPngFile f) {
       // Each insertion lands directly before IDAT, so the order of the calls is the order in the
       // file. Both chunks are valid in themselves, six bytes of tRNS for three channels and one
       // palette entry, which leaves their order as the only defect.
       f.InsertBefore("IDAT", {"tRNS", {0, 1, 0, 2, 0, 3}});
       f.InsertBefore("IDAT", {"PLTE", {1, 2, 3}});
       return f.Bytes();
     },
     "PLTE must come before tRNS"},
    {"TransparencyBeforePalette", Palette,
     [](TPngFile f) { f.InsertBefore("PLTE", {"tRNS", {0}}); return f.Bytes(); },
     "tRNS must come after PLTE"},
    {"TransparencyAfterImageData", Rgb,
     [](TPngFile f) { f.InsertBefore("IEND", {"tRNS", {0, 1, 0, 2, 0, 3}}); return f.Bytes(); },
     "chunk 'tRNS' at offset * must come before IDAT"},
    {"TransparencyWithAlphaChannel", Rgba,
     [](TPngFile f) { f.InsertBefore("IDAT", {"tRNS", {0, 1}}); return f.Bytes(); },
     "tRNS: not allowed for colour type 6"},
    {"TransparencyWrongLength", Rgb,
     [](TPngFile f) { f.InsertBefore("IDAT", {"tRNS", {0, 1, 0, 2}}); return f.Bytes(); },
     "tRNS: length 4 is invalid for colour type 2, must be 6"},
    {"TransparencyKeyBeyondBitDepth", Grey2,
     [](TPngFile f) { f.InsertBefore("IDAT", {"tRNS", {0, 4}}); return f.Bytes(); },
     "tRNS: grey key 4 does not fit bit depth 2"},
    {"TransparencyLongerThanPalette", Palette,
     [](TPngFile f) { f.InsertBefore("IDAT", {"tRNS", {1, 2, 3, 4, 5}}); return f.Bytes(); },
     "tRNS: 5 alpha values for a palette of 4 entries"},

    // Image data.
    {"InvalidDeflateBlock", Rgba,
     [](TPngFile f) { f.Chunk("IDAT").Data = {0x78, 0x9C, 0xFF}; return f.Bytes(); },
     "IDAT: corrupt zlib stream: invalid block type"},
    {"ChecksumMismatch", Rgba,
     [](TPngFile f) { f.Chunk("IDAT").Data.back() ^= 1; return f.Bytes(); },
     "IDAT: corrupt zlib stream: incorrect data check"},
    {"PresetDictionary", Rgba,
     [](TPngFile f) { f.Chunk("IDAT").Data = {0x78, 0xBB, 0, 0, 0, 1, 3, 0}; return f.Bytes(); },
     "IDAT: zlib stream asks for a preset dictionary"},
    {"ImageDataShort", Rgba,
     [](TPngFile f) { return WithFilteredData(f, [](TBytes& d) { d.resize(d.size() - 3); }); },
     "IDAT: image data inflates to 81 bytes, the image needs 84"},
    {"ImageDataLong", Rgba,
     [](TPngFile f) { return WithFilteredData(f, [](TBytes& d) { d.push_back(0); }); },
     "IDAT: image data inflates to more than the 84 bytes the image needs"},
    {"StreamNotFinished", Rgba,
     [](TPngFile f) {
       // The compressed blocks are complete and still inflate to all 84 bytes; only the end of the
       // stream is lacking. A reader that merely counted the output would accept this file.
       TBytes& stream = f.Chunk("IDAT").Data;
       stream.resize(stream.size() - 4);  // without its Adler-32
       return f.Bytes();
     },
     "IDAT: zlib stream is truncated"},
    {"DataAfterStream", Rgba,
     [](TPngFile f) { Append(f.Chunk("IDAT").Data, {1, 2}); return f.Bytes(); },
     "IDAT: 2 bytes of data follow the end of the zlib stream"},
    {"DataAfterStreamInNextChunk", Rgba,
     [](TPngFile f) { f.InsertBefore("IEND", {"IDAT", {9}}); return f.Bytes(); },
     "IDAT: 1 bytes of data follow the end of the zlib stream"},
    {"FilterTypeInvalid", Rgba,
     [](TPngFile f) { return WithFilteredData(f, [](TBytes& d) { d[2 * 21] = 5; }); },
     "IDAT: row 2 has filter type 5, must be 0 to 4"},
    {"FilterTypeInvalidInterlaced", Rgba,
     [](TPngFile f) {
       // Header and data must both turn interlaced. The 20 pixels then spread over 8 rows in six
       // non-empty passes, which makes 88 filtered bytes instead of 84, so changing the header
       // alone would give a size error.
       TSourceImage image = Rgba();
       image.Interlaced = true;
       f.Chunk("IHDR").Data[12] = 1;
       // Byte 0 is the filter type of the first row of the first pass, which the message counts as
       // pass 1.
       f.Chunk("IDAT").Data = ImageDataWith(image, [](TBytes& d) { d[0] = 9; });
       return f.Bytes();
     },
     "IDAT: row 0 of interlace pass 1 has filter type 9"},
};

// GoogleTest finds this overload through the namespace of TBrokenFile and prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const TBrokenFile& broken, std::ostream* out) { *out << broken.Name; }

class PngBrokenFile : public testing::TestWithParam<TBrokenFile> {};

// A good image is loaded first, then the broken file into the same object. An exception of another
// type than EPNGError is not caught here and fails the test.
TEST_P(PngBrokenFile, IsRefusedAndKeepsThePreviousImage) {
  const TBrokenFile& broken = GetParam();
  // Size and bit depth differ from those of all the broken files' images (5x4, depth 8 or 2), so a
  // header or pixels taken over before the error would show in the checks at the end.
  const TSourceImage previous = RandomImage(3, 2, 2, 16, 99);
  TPNGObject png;
  png.LoadFromBytes(EncodePng(previous).Bytes());

  const TBytes file = broken.Break(EncodePng(broken.Image()));
  try {
    png.LoadFromBytes(file);
    // Records the failure without leaving the test, so the checks of the kept image run in either
    // case.
    ADD_FAILURE() << "the broken file was decoded";
  } catch (const EPNGError& error) {
    EXPECT_TRUE(MatchesPattern(error.what(), broken.Message)) << "message: " << error.what();
  }
  EXPECT_EQ(png.Width(), 3);
  EXPECT_EQ(png.Height(), 2);
  EXPECT_EQ(png.Header().BitDepth, 16);
  EXPECT_EQ(png.ToRGBA8(), ExpectedRGBA(previous));
}

// The name generator replaces the default numbering, so a failing case is listed and can be
// filtered by its Name.
INSTANTIATE_TEST_SUITE_P(All, PngBrokenFile, testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
