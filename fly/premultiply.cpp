/*
 * Scales the three colour bytes of each pixel in place, so a second pass would darken translucent
 * pixels again.
 */
#include "fly/premultiply.h"

namespace fly {

void PremultiplyRow(uint8_t* pixels, int width) {
  for (int x = 0; x < width; ++x, pixels += 4) {
    const uint8_t alpha = pixels[3];
    pixels[0] = PremultiplyChannel(pixels[0], alpha);
    pixels[1] = PremultiplyChannel(pixels[1], alpha);
    pixels[2] = PremultiplyChannel(pixels[2], alpha);
  }
}

}  // namespace fly
