#pragma once
// The settings window's picture: a cartoon man in a caped hero costume giving a thumbs-up
// and holding an open laptop. The laptop's blank screen lies where the window places its
// "Like" button over the picture.

#include "rgba_image.h"

// At 96 pixels per inch; other resolutions draw the same model larger (MulDiv-rounded size).
constexpr int kPictureWidth = 128;
constexpr int kPictureHeight = 175;

// The blank screen, in picture pixels: the 52 x 27 button lies exactly over it.
constexpr int kScreenLeft = 66, kScreenTop = 54, kScreenWidth = 52, kScreenHeight = 27;

RgbaImage DrawHeroPicture(int pixelsPerInch);
