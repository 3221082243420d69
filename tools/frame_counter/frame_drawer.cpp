// frame_drawer MODE FRAMES [--class NAME] [--override-redirect] [--wait-signal]
//
// Draws FRAMES frames, 20 ms apart, the way a program under measurement might, so that the
// frame_counter check knows how many frames there were. MODE:
//   put         an 80x80 window; each frame puts a new image into it
//   background  an 80x80 window; each frame gives it a new background pixmap and clears it
//   reshape     an 80x80 window; each frame changes its bounding shape, uncovering a strip, then
//               puts a new image (two Damage reports, one frame), as Wine does
//   root        no window; each frame clears an area of the root window
// The window is managed by the window manager unless --override-redirect. With --wait-signal
// it prints "ready" once the window is mapped and draws after SIGUSR1; otherwise at once.

#include <signal.h>
#include <xcb/shape.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "x_connection.h"

namespace {

constexpr uint16_t kSize = 80;
constexpr useconds_t kFrameInterval = 20000;
constexpr uint16_t kStrip = 20;  // what a reshape uncovers

enum class Mode { kPut, kBackground, kReshape, kRoot };

Mode ParseMode(const std::string& text) {
  if (text == "put") return Mode::kPut;
  if (text == "background") return Mode::kBackground;
  if (text == "reshape") return Mode::kReshape;
  if (text == "root") return Mode::kRoot;
  throw std::invalid_argument("MODE must be put, background, reshape or root, not '" + text + "'");
}

// Pixels of frame `frame`: a colour of its own, so that each put really changes the window.
std::vector<uint32_t> FramePixels(int frame) {
  return std::vector<uint32_t>(size_t(kSize) * kSize, 0x102030u + uint32_t(frame) * 0x010305u);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: frame_drawer put|background|reshape|root FRAMES [--class NAME] [--override-redirect] [--wait-signal]\n");
    return 2;
  }
  try {
    const Mode mode = ParseMode(argv[1]);
    const int frames = std::atoi(argv[2]);
    if (frames <= 0) throw std::invalid_argument(std::string("FRAMES must be a positive number, not '") + argv[2] + "'");
    std::string instance = "frame_drawer";
    bool overrideRedirect = false, waitSignal = false;
    for (int i = 3; i < argc; ++i) {
      const std::string option = argv[i];
      if (option == "--class" && i + 1 < argc) instance = argv[++i];
      else if (option == "--override-redirect") overrideRedirect = true;
      else if (option == "--wait-signal") waitSignal = true;
      else throw std::invalid_argument("unknown or incomplete option '" + option + "'");
    }

    int screenNumber = 0;
    xcb_connection_t* connection = ConnectToDisplay(&screenNumber);
    const xcb_screen_t& screen = *ScreenOf(connection, screenNumber);
    xcb_window_t target = screen.root;
    if (mode != Mode::kRoot) {
      target = xcb_generate_id(connection);
      // Only reshape needs the server to paint a background (the strips a reshape uncovers);
      // without one, mapping the window draws nothing, so every frame counted is one drawn here.
      const uint32_t values[] = {mode == Mode::kReshape ? 0x808080u : uint32_t(XCB_BACK_PIXMAP_NONE),
                                 overrideRedirect ? 1u : 0u, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
      const uint32_t backgroundMask = mode == Mode::kReshape ? XCB_CW_BACK_PIXEL : XCB_CW_BACK_PIXMAP;
      CheckRequest(connection,
            xcb_create_window_checked(connection, XCB_COPY_FROM_PARENT, target, screen.root, 100, 100, kSize, kSize, 0,
                                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
                                      backgroundMask | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values),
            "cannot create the window");
      if (mode == Mode::kReshape) {
        // Starts as an odd frame shows it, so that the first frame's reshape uncovers a strip too.
        const xcb_rectangle_t shown{int16_t(kStrip), 0, uint16_t(kSize - kStrip), kSize};
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, target, 0,
                             0, 1, &shown);
      }
      const std::string wmClass = instance + '\0' + "FrameDrawer" + '\0';
      xcb_change_property(connection, XCB_PROP_MODE_REPLACE, target, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                          uint32_t(wmClass.size()), wmClass.data());
      CheckRequest(connection, xcb_map_window_checked(connection, target), "cannot map the window");
      WaitUntilMapped(connection, target);
    }

    if (waitSignal) {
      sigset_t start;
      sigemptyset(&start);
      sigaddset(&start, SIGUSR1);
      sigprocmask(SIG_BLOCK, &start, nullptr);
      std::printf("ready\n");
      std::fflush(stdout);
      int signal = 0;
      sigwait(&start, &signal);
    }

    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, target, 0, nullptr);
    xcb_pixmap_t backgrounds[2] = {xcb_generate_id(connection), xcb_generate_id(connection)};
    for (const xcb_pixmap_t pixmap : backgrounds) xcb_create_pixmap(connection, screen.root_depth, pixmap, target, kSize, kSize);

    for (int frame = 0; frame < frames; ++frame) {
      const std::vector<uint32_t> pixels = FramePixels(frame);
      const auto putInto = [&](xcb_drawable_t drawable) {
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc, kSize, kSize, 0, 0, 0, screen.root_depth,
                      uint32_t(pixels.size() * sizeof(uint32_t)), reinterpret_cast<const uint8_t*>(pixels.data()));
      };
      switch (mode) {
        case Mode::kPut:
          putInto(target);
          break;
        case Mode::kBackground: {
          const xcb_pixmap_t background = backgrounds[frame % 2];
          putInto(background);
          xcb_change_window_attributes(connection, target, XCB_CW_BACK_PIXMAP, &background);
          xcb_clear_area(connection, 0, target, 0, 0, 0, 0);
          break;
        }
        case Mode::kReshape: {
          // Even frames show the left part, odd frames the right part: each change uncovers a strip.
          const xcb_rectangle_t shown{int16_t(frame % 2 ? kStrip : 0), 0, uint16_t(kSize - kStrip), kSize};
          xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, target,
                               0, 0, 1, &shown);
          putInto(target);
          break;
        }
        case Mode::kRoot:
          xcb_clear_area(connection, 0, target, int16_t(10 + frame % 50), 10, kSize, kSize);
          break;
      }
      xcb_flush(connection);
      CheckConnection(connection, "drawing frame " + std::to_string(frame + 1));
      usleep(kFrameInterval);
    }
    // Waits until the server has taken every frame before the window goes, and reports any
    // request of them that failed.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    CheckConnection(connection, "finishing");
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      XcbOwned<xcb_generic_event_t> owned{event};
      if (event->response_type == 0)
        throw std::runtime_error("X error while drawing: " + DescribeXError(*reinterpret_cast<xcb_generic_error_t*>(event)));
    }
    xcb_disconnect(connection);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "frame_drawer: %s\n", error.what());
    return 1;
  }
}
