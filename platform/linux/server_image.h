#pragma once
// A 32-bit premultiplied bitmap as the X server keeps it for layered windows: the pixels as they
// are (for a composited screen, where they blend with what is below), the same pixels with the
// alpha taken out (for a screen without a compositor, which shows them as they are), and the
// regions that shape a window showing them, kept on the server too: a window takes a shape over
// in one small request, however many rectangles it has.

#include "platform/linux/backend.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <memory>
#include <vector>

class TBitmap;

class TServerImage {
 public:
  // Copies `bitmap` (32 bits per pixel) to the server. Raises std::runtime_error naming the
  // size when the server refuses the copy.
  static std::shared_ptr<TServerImage> Make(const TBitmap& bitmap);
  ~TServerImage();
  TServerImage(const TServerImage&) = delete;
  TServerImage& operator=(const TServerImage&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // The premultiplied pixels, for a window on a composited screen.
  xcb_pixmap_t Blended() const { return FBlended; }
  // The pixels' own colours, for a window whose bounding shape cuts it out on a screen without
  // a compositor.
  xcb_pixmap_t Opaque() const { return FOpaque; }
  // Every pixel that is not fully transparent: where clicks hit the window.
  xcb_xfixes_region_t Visible() const { return FVisible; }
  // The window's outline without a compositor (platform/linux/cut_out.h), where the soft
  // shadow drops out.
  xcb_xfixes_region_t Solid() const { return FSolid; }

 private:
  TServerImage() = default;

  xcb_connection_t* FConnection = nullptr;
  int FWidth = 0;
  int FHeight = 0;
  xcb_pixmap_t FBlended = XCB_NONE;
  xcb_pixmap_t FOpaque = XCB_NONE;
  xcb_xfixes_region_t FVisible = XCB_NONE;
  xcb_xfixes_region_t FSolid = XCB_NONE;
};

// The rectangles, in y-x banded order, that cover the pixels of a width x height image for
// which `inside(x, y)` holds. Rows of the same runs form one band.
template <class Inside>
std::vector<xcb_rectangle_t> RegionOf(int width, int height, Inside inside) {
  std::vector<xcb_rectangle_t> rectangles;
  size_t bandStart = 0;
  size_t bandSize = 0;
  for (int y = 0; y < height; ++y) {
    const size_t rowStart = rectangles.size();
    for (int x = 0; x < width;) {
      if (!inside(x, y)) {
        ++x;
        continue;
      }
      const int runStart = x;
      while (x < width && inside(x, y)) ++x;
      rectangles.push_back({static_cast<int16_t>(runStart), static_cast<int16_t>(y), static_cast<uint16_t>(x - runStart), 1});
    }
    const size_t rowSize = rectangles.size() - rowStart;
    bool sameRuns = bandSize == rowSize && rowSize > 0;
    for (size_t index = 0; sameRuns && index < rowSize; ++index) {
      const auto& above = rectangles[bandStart + index];
      const auto& here = rectangles[rowStart + index];
      sameRuns = above.x == here.x && above.width == here.width && above.y + above.height == y;
    }
    if (sameRuns) {
      for (size_t index = 0; index < rowSize; ++index) ++rectangles[bandStart + index].height;
      rectangles.resize(rowStart);
    } else {
      bandStart = rowStart;
      bandSize = rowSize;
    }
  }
  return rectangles;
}
