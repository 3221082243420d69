#pragma once
// The settings window's picture and like glyph are drawn for three resolutions: 96 pixels per
// inch under the names the description gives (IMAGE1, BLIKE), 144 and 192 under those names
// with _150 and _200. A screen in between shows the nearest larger set, made smaller; one above
// 192 shows the 192 set, made larger.

#include <string>

namespace main_form {

struct TArtwork {
  std::string Resource;
  int DrawnPixelsPerInch;  // the resolution the resource was drawn for
};

TArtwork ArtworkFor(const std::string& name, int pixelsPerInch);

}  // namespace main_form
