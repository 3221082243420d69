#include "fly/compose_frame.h"

#include "fly/copy_alpha.h"
#include "fly/premultiply.h"

namespace fly {
namespace {

constexpr uint8_t kColorTypeGreyAlpha = 4;
constexpr uint8_t kColorTypeRgba = 6;

}  // namespace

void ComposeFrame(TBitmap& bitmap, const TPNGObject& png) {
  bitmap.Assign(png);
  bitmap.SetPixelFormat(pf32bit);
  const uint8_t colorType = png.Header().ColorType;
  if (colorType == kColorTypeRgba || colorType == kColorTypeGreyAlpha) CopyAlphaChannel(bitmap, png);
  PremultiplyBitmap(bitmap);
}

}  // namespace fly
