/*
 * Composes a decoded PNG into premultiplied pixels, resizing them when no set matches the
 * resolution; results live in the caller's bitmaps, so the next call overwrites them.
 */
#include "fly/compose_frame.h"

#include "fly/area_resample.h"
#include "fly/copy_alpha.h"
#include "fly/frame_set.h"
#include "fly/premultiply.h"
#include "platform/frames.h"

namespace fly {
namespace {

constexpr uint8_t kColorTypeGreyAlpha = 4;
constexpr uint8_t kColorTypeRgba = 6;

}  // namespace

void ComposeFrame(TBitmap& bitmap, const TPNGObject& png) {
  bitmap.Assign(png);
  bitmap.SetPixelFormat(pf32bit);
  const uint8_t colorType = png.Header().ColorType;
  // Needs the 32-bit format set above, as alpha goes into each pixel's fourth byte, and must
  // precede premultiplying, which multiplies by it.
  if (colorType == kColorTypeRgba || colorType == kColorTypeGreyAlpha) CopyAlphaChannel(bitmap, png);
  PremultiplyBitmap(bitmap);
}

const TBitmap& ComposeFrameFor(const std::string& name, int pixelsPerInch, TPNGObject& png, TBitmap& drawn,
                               TBitmap& scaled) {
  const DrawnFrameSet& set = FrameSetFor(pixelsPerInch);
  LoadFramePng(png, name + std::string(set.nameSuffix));
  ComposeFrame(drawn, png);
  // A 120-DPI screen takes the 144 set, so a 135-pixel frame goes on to become 113 pixels.
  if (set.pixelsPerInch == pixelsPerInch) return drawn;
  // Resized after premultiplying, so that transparent pixels lend no colour to the edges.
  scaled.SetSize(RescaledLength(drawn.Width(), set.pixelsPerInch, pixelsPerInch),
                 RescaledLength(drawn.Height(), set.pixelsPerInch, pixelsPerInch), pf32bit);
  ResampleArea(drawn, scaled);
  return scaled;
}

}  // namespace fly
