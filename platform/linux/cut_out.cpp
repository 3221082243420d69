/*
 * Decides which pixels of a premultiplied frame are shown when there is no partial transparency.
 * The constructor scans the whole frame once for the darkest opaque pixel, and Contains measures
 * half-transparent pixels against it.
 */
#include "platform/linux/cut_out.h"

#include <algorithm>

#include "platform/bitmap.h"

namespace {

constexpr uint8_t kOpaque = 255;
constexpr uint8_t kHalfOpaque = 128;

uint8_t Brightest(const uint8_t* bgra) { return std::max({bgra[0], bgra[1], bgra[2]}); }

}  // namespace

uint8_t StraightChannel(uint8_t premultiplied, uint8_t alpha) {
  if (alpha == 0) return 0;
  // Divides with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap keeps a channel
  // larger than its alpha from wrapping round.
  return static_cast<uint8_t>(std::min(255, (premultiplied * 255 + alpha / 2) / alpha));
}

TCutOut::TCutOut(const TBitmap& bitmap) {
  // A frame without opaque pixels has no body to tell from its shadow: everything at least
  // half opaque stays.
  bool anyOpaque = false;
  uint8_t darkest = 255;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const uint8_t* pixel = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x, pixel += 4) {
      if (pixel[3] != kOpaque) continue;
      anyOpaque = true;
      darkest = std::min(darkest, Brightest(pixel));
    }
  }
  FDarkestBody = anyOpaque ? darkest : 0;
}

bool TCutOut::Contains(const uint8_t* bgra) const {
  const uint8_t alpha = bgra[3];
  if (alpha < kHalfOpaque) return false;
  if (alpha == kOpaque) return true;
  const uint8_t straight[] = {StraightChannel(bgra[0], alpha), StraightChannel(bgra[1], alpha),
                              StraightChannel(bgra[2], alpha)};
  // With a darkest body of 60, a channel of 10 at alpha 200 becomes 13 and is left out.
  return Brightest(straight) >= FDarkestBody;
}
