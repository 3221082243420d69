#pragma once
// A frame as a screen without a compositor shows it: each pixel either opaque, in its own
// colour, or not at all. The frames carry a soft black shadow, so a half-transparent pixel
// where the body's edge meets the shadow is, in its own colour, nearly black: cut out with the
// body it would show as a black speck on legs, antennae and the body's edge. The cut-out keeps
// the pixels at least half opaque, less the half-transparent ones darker than any opaque pixel
// of the body.

#include "platform/linux/backend.h"

#include <cstdint>

class TBitmap;

class TCutOut {
 public:
  // For a 32-bit premultiplied bitmap.
  explicit TCutOut(const TBitmap& bitmap);

  // Whether the premultiplied pixel (blue, green, red, alpha) is shown.
  bool Contains(const uint8_t* bgra) const;

 private:
  // The darkest opaque pixel's brightest channel.
  uint8_t FDarkestBody = 0;
};

// The pixel's colour without its alpha: how it looks when shown opaque.
uint8_t StraightChannel(uint8_t premultiplied, uint8_t alpha);
