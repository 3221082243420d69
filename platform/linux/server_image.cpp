/*
 * Turns one premultiplied bitmap into two server pixmaps and two regions, so that windows can show
 * it without sending pixels again. Make builds the regions first, from alpha and from the cut-out
 * test, then uploads the pixels twice: as they are, and with alpha taken out. Each upload waits
 * for the server twice, after creating the pixmap and after the last request. The destructor frees
 * whatever was made, which also cleans up when Make fails halfway.
 */
#include "platform/linux/server_image.h"

#include <QGuiApplication>

#include <stdexcept>
#include <string>

#include "platform/bitmap.h"
#include "platform/linux/cut_out.h"
#include "platform/linux/x11.h"

namespace {

// PutImage in Z format needs the image depth to equal the pixmap's, so both requests use this one
// value.
constexpr int kDepth = 32;

// Puts a w x h 32-bit image whose pixels `pixel(x, y)` gives (blue, green, red, alpha) into a
// new pixmap, in the byte order the server asks for, in as many requests as its size needs.
template <class Pixel>
xcb_pixmap_t Upload(xcb_connection_t* connection, int width, int height, Pixel pixel) {
  const xcb_pixmap_t pixmap = xcb_generate_id(connection);
  const auto created = xcb_create_pixmap_checked(connection, kDepth, pixmap, x11::Root(), width, height);
  // Waits for the server, so a refused size ends here before any pixels are sent. There is nothing
  // to free yet.
  if (xcb_generic_error_t* error = xcb_request_check(connection, created)) {
    const int code = error->error_code;
    free(error);
    throw std::runtime_error("The X server could not make a " + std::to_string(width) + "x" + std::to_string(height) +
                             " image (X error " + std::to_string(code) + ")");
  }
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  xcb_create_gc(connection, gc, pixmap, 0, nullptr);

  const bool msbFirst = xcb_get_setup(connection)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  const size_t stride = static_cast<size_t>(width) * 4;
  // The limit counts 4-byte units; the 64 bytes held back leave room for the request's header.
  // With a limit of 65535 units, 262076 bytes remain: an image 300 pixels wide (1200 bytes a row)
  // goes out 218 rows at a time.
  const size_t maxBytes = static_cast<size_t>(xcb_get_maximum_request_length(connection)) * 4 - 64;
  // At least one row, or `top` would never advance.
  const int rowsPerRequest = std::max(1, static_cast<int>(maxBytes / stride));
  std::vector<uint8_t> rows;
  for (int top = 0; top < height; top += rowsPerRequest) {
    const int count = std::min(rowsPerRequest, height - top);
    rows.assign(stride * count, 0);
    for (int y = 0; y < count; ++y) {
      for (int x = 0; x < width; ++x) {
        // Copied out before the next call of `pixel`, which may hand back the same buffer with new
        // contents.
        const uint8_t* bgra = pixel(x, top + y);
        uint8_t* out = &rows[y * stride + x * 4];
        if (msbFirst) {
          // Blue 10, green 20, red 30, alpha 255 is the pixel value 0xFF1E140A; its bytes go out
          // as 255, 30, 20, 10 here and in the reverse order below.
          out[0] = bgra[3], out[1] = bgra[2], out[2] = bgra[1], out[3] = bgra[0];
        } else {
          out[0] = bgra[0], out[1] = bgra[1], out[2] = bgra[2], out[3] = bgra[3];
        }
      }
    }
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width, count, 0, top, 0, kDepth,
                  static_cast<uint32_t>(rows.size()), rows.data());
  }
  const auto freed = xcb_free_gc_checked(connection, gc);
  // Waiting for the last request also tells whether the pixels arrived.
  if (xcb_generic_error_t* error = xcb_request_check(connection, freed)) {
    const int code = error->error_code;
    free(error);
    xcb_free_pixmap(connection, pixmap);
    throw std::runtime_error("The X server did not take a " + std::to_string(width) + "x" + std::to_string(height) +
                             " image (X error " + std::to_string(code) + ")");
  }
  return pixmap;
}

// The id is made on the client and the request is not checked, so this does not wait for the
// server. No rectangles give an empty region.
xcb_xfixes_region_t MakeRegion(xcb_connection_t* connection, const std::vector<xcb_rectangle_t>& rectangles) {
  const xcb_xfixes_region_t region = xcb_generate_id(connection);
  xcb_xfixes_create_region(connection, region, static_cast<uint32_t>(rectangles.size()), rectangles.data());
  return region;
}

}  // namespace

std::shared_ptr<TServerImage> TServerImage::Make(const TBitmap& bitmap) {
  // A zero width would also make the row size zero, by which Upload divides.
  if (bitmap.PixelFormat() != pf32bit || bitmap.Width() == 0 || bitmap.Height() == 0)
    throw std::runtime_error("A layered window shows 32-bit images only");
  // Owned from the start: if a later step throws, the destructor releases what the image already
  // holds.
  std::shared_ptr<TServerImage> image(new TServerImage);
  image->FConnection = x11::Connection();
  image->FWidth = bitmap.Width();
  image->FHeight = bitmap.Height();
  x11::XFixesEventBase("to shape the cockroaches' windows");
  const auto alpha = [&bitmap](int x, int y) { return bitmap.ScanLine(y)[x * 4 + 3]; };
  image->FVisible = MakeRegion(image->FConnection, RegionOf(image->FWidth, image->FHeight,
                                                            [&](int x, int y) { return alpha(x, y) > 0; }));
  const TCutOut cutOut(bitmap);
  image->FSolid = MakeRegion(image->FConnection,
                             RegionOf(image->FWidth, image->FHeight,
                                      [&](int x, int y) { return cutOut.Contains(bitmap.ScanLine(y) + x * 4); }));

  image->FBlended = Upload(image->FConnection, image->FWidth, image->FHeight,
                           [&bitmap](int x, int y) { return bitmap.ScanLine(y) + x * 4; });
  // One buffer serves every pixel of the second upload, as Upload copies it before asking for the
  // next.
  uint8_t straight[4] = {};
  image->FOpaque = Upload(image->FConnection, image->FWidth, image->FHeight, [&](int x, int y) {
    const uint8_t* bgra = bitmap.ScanLine(y) + x * 4;
    for (int channel = 0; channel < 3; ++channel) straight[channel] = StraightChannel(bgra[channel], bgra[3]);
    straight[3] = 255;
    return straight;
  });
  return image;
}

TServerImage::~TServerImage() {
  // Once the program's display connection has closed, the server has freed the pixmaps itself.
  if (qGuiApp == nullptr) return;
  // Still XCB_NONE when Make threw before reaching it.
  if (FBlended != XCB_NONE) xcb_free_pixmap(FConnection, FBlended);
  if (FOpaque != XCB_NONE) xcb_free_pixmap(FConnection, FOpaque);
  if (FVisible != XCB_NONE) xcb_xfixes_destroy_region(FConnection, FVisible);
  if (FSolid != XCB_NONE) xcb_xfixes_destroy_region(FConnection, FSolid);
}
