#include "png/png_inflate.h"

#include <zlib.h>

#include <string>

#include "png/png_chunks.h"
#include "png/png_object.h"

namespace png_internal {

namespace {

// Deflate turns one byte into at most 1032 (a 258-byte match coded in two bits), so data
// shorter than this cannot fill the image: refuse it before allocating for it.
constexpr uint64_t kMaxDeflateRatio = 1032;

class TInflateStream {
 public:
  TInflateStream() {
    if (inflateInit(&Stream) != Z_OK) throw EPNGError("IDAT: zlib cannot start inflating");
  }
  ~TInflateStream() { inflateEnd(&Stream); }
  TInflateStream(const TInflateStream&) = delete;
  TInflateStream& operator=(const TInflateStream&) = delete;

  z_stream Stream{};
};

void CheckInflateStatus(const z_stream& stream, int status) {
  if (status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR) return;
  if (status == Z_NEED_DICT) throw EPNGError("IDAT: zlib stream asks for a preset dictionary");
  throw EPNGError(std::string("IDAT: corrupt zlib stream: ") +
                  (stream.msg ? stream.msg : "error " + std::to_string(status)));
}

void CheckNothingAfterStreamEnd(uint64_t bytesLeft) {
  if (bytesLeft > 0) {
    throw EPNGError("IDAT: " + std::to_string(bytesLeft) +
                    " bytes of data follow the end of the zlib stream");
  }
}

[[noreturn]] void ThrowTooMuchData(uint64_t needed) {
  throw EPNGError("IDAT: image data inflates to more than the " + std::to_string(needed) +
                  " bytes the image needs");
}

void CheckFilled(const z_stream& stream, uint64_t needed) {
  if (stream.avail_out > 0) {
    throw EPNGError("IDAT: image data inflates to " + std::to_string(needed - stream.avail_out) +
                    " bytes, the image needs " + std::to_string(needed));
  }
}

// The buffer is full but the stream has not ended: it either holds more image data than
// the image needs or is cut short before its end.
[[noreturn]] void ThrowNotEnded(z_stream& stream, uint64_t needed) {
  uint8_t probe = 0;
  stream.next_out = &probe;
  stream.avail_out = 1;
  const int status = inflate(&stream, Z_NO_FLUSH);
  CheckInflateStatus(stream, status);
  if (stream.avail_out == 0) ThrowTooMuchData(needed);
  throw EPNGError("IDAT: zlib stream is truncated: it does not end after the " +
                  std::to_string(needed) + " bytes of the image");
}

}  // namespace

void CheckImageDataCanFill(uint64_t imageDataBytes, uint64_t needed) {
  if (needed > imageDataBytes * kMaxDeflateRatio) {
    throw EPNGError("IDAT: " + std::to_string(imageDataBytes) +
                    " bytes of image data cannot inflate to the " + std::to_string(needed) +
                    " bytes the image needs");
  }
}

void InflateImageData(std::span<const uint8_t> imageDataChunks, uint64_t imageDataBytes,
                      std::span<uint8_t> out) {
  TInflateStream inflater;
  z_stream& stream = inflater.Stream;
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());  // at most kMaxDecodedBytes

  bool ended = false;
  uint64_t bytesFed = 0;
  ForEachChunkData(imageDataChunks, [&](std::span<const uint8_t> data) {
    bytesFed += data.size();
    if (ended) {
      CheckNothingAfterStreamEnd(data.size());
      return;
    }
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    // Z_FINISH on the last piece lets zlib skip keeping a window copy of the output.
    const int status = inflate(&stream, bytesFed == imageDataBytes ? Z_FINISH : Z_NO_FLUSH);
    CheckInflateStatus(stream, status);
    if (status == Z_STREAM_END) {
      ended = true;
      CheckNothingAfterStreamEnd(stream.avail_in);
    } else if (stream.avail_in > 0) {
      ThrowTooMuchData(out.size());  // zlib stops early only when the buffer is full
    }
  });
  if (!ended && stream.avail_out == 0) ThrowNotEnded(stream, out.size());
  CheckFilled(stream, out.size());
}

}  // namespace png_internal
