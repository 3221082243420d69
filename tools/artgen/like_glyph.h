#pragma once
// The glyph of the settings window's "Like" button: a thumbs-up beside the word on a
// light rounded face. Pixels outside the face are pure white, the colour the button
// treats as transparent (it reads it from the bottom-left pixel).

#include "rgba_image.h"

// At 96 pixels per inch; other resolutions draw the same model larger (MulDiv-rounded size).
constexpr int kGlyphWidth = 49;
constexpr int kGlyphHeight = 23;

RgbaImage DrawLikeGlyph(int pixelsPerInch);  // opaque
