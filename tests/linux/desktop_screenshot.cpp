/*
 * Takes a picture of the whole screen through the desktop script and cuts a rectangle out of it.
 * The script writes a PPM file, ReadPpm checks and loads it, and CaptureScreen turns its RGB bytes
 * into Pixel values. Failures on the way are thrown as exceptions.
 */
#include "tests/linux/desktop_screenshot.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace desktop_test {
namespace {

struct Image {
  int Width = 0, Height = 0;
  std::vector<unsigned char> Rgb;
};

// A binary PPM (P6) of 8-bit channels, as ImageMagick and grim write it.
Image ReadPpm(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  Image image;
  if (!(file >> magic >> image.Width >> image.Height >> maximum) || magic != "P6" || maximum != 255)
    throw std::runtime_error("the screenshot " + path + " is not an 8-bit binary PPM (" + magic + ", maximum " +
                             std::to_string(maximum) + ")");
  // Exactly one character is skipped, since the first pixel bytes may themselves have the value of
  // white space.
  file.get();  // the one white space character after the header
  image.Rgb.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (image.Rgb.size() != static_cast<size_t>(image.Width) * image.Height * 3)
    throw std::runtime_error("the screenshot " + path + " holds " + std::to_string(image.Rgb.size()) +
                             " bytes of pixels, not those of " + std::to_string(image.Width) + "x" +
                             std::to_string(image.Height));
  return image;
}

}  // namespace

std::vector<Pixel> CaptureScreen(int left, int top, int width, int height) {
  // The process id keeps test programs that run at the same time from sharing a file.
  const std::string path = "/tmp/skit-screen-" + std::to_string(getpid()) + ".ppm";
  RunDesktopScript("screenshot " + path);
  const Image screen = ReadPpm(path);
  std::remove(path.c_str());
  if (left < 0 || top < 0 || left + width > screen.Width || top + height > screen.Height)
    throw std::runtime_error("the rectangle " + std::to_string(width) + "x" + std::to_string(height) + "+" +
                             std::to_string(left) + "+" + std::to_string(top) + " is not on the screen of " +
                             std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
  std::vector<Pixel> pixels;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      // Rows follow each other without padding: on a screen 1920 wide, the point x 10, y 2 starts
      // at byte (2 * 1920 + 10) * 3 = 11550.
      const unsigned char* rgb = &screen.Rgb[(static_cast<size_t>(y) * screen.Width + x) * 3];
      // The file holds red, green, blue, while Pixel starts with blue.
      pixels.push_back({rgb[2], rgb[1], rgb[0], 0});
    }
  return pixels;
}

}  // namespace desktop_test
