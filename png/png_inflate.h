#pragma once
// Inflates the zlib stream held in the IDAT chunks into the buffer of the filtered image.

#include <cstdint>
#include <span>

namespace png_internal {

// Refuses image data too short to inflate to `needed` bytes, before anything is allocated.
void CheckImageDataCanFill(uint64_t imageDataBytes, uint64_t needed);

// `imageDataChunks` are the consecutive IDAT chunks as ReadChunks found them, holding
// `imageDataBytes` of data in all. The stream must fill `out` exactly and end there, with no
// data after its end. Throws EPNGError saying how the stream fails to.
void InflateImageData(std::span<const uint8_t> imageDataChunks, uint64_t imageDataBytes,
                      std::span<uint8_t> out);

}  // namespace png_internal
