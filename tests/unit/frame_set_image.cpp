/*
 * Names the frames of a set, reads and decodes their files, and measures the decoded pixels. A
 * FrameId leads to a file name, and Load() turns that file into RGBA pixels plus the set's scale,
 * which the measurements then only read. Fully opaque pixels count as the body: their centroid is
 * the base of the facing angle, and the shadow check keeps its distance from them. A file that
 * cannot be opened or a frame that is not square throws.
 */
#include "frame_set_image.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "png/png_object.h"

std::string FrameId::Name() const {
  std::string name = std::to_string(heading) + "_" + std::to_string(frame) + (small ? "SML" : "");
  // The scaled sets' names end in the scale in percent.
  if (pixelsPerInch != kStandardSetPixelsPerInch)
    name += "_" + std::to_string(pixelsPerInch * 100 / kStandardSetPixelsPerInch);
  return name;
}

std::string FrameId::FileName() const { return Name() + ".png"; }

std::vector<FrameId> AllFrameIds(int pixelsPerInch) {
  std::vector<FrameId> ids;
  for (int heading = 1; heading <= kHeadings; ++heading)
    for (int frame = 1; frame <= kFramesPerCycle; ++frame)
      for (bool small : {false, true}) ids.push_back({heading, frame, small, pixelsPerInch});
  return ids;
}

// Halves round away from zero: 5 at scale 1.5 is 7.5 and gives 8.
int ScaledPixels(double length, double scale) { return static_cast<int>(std::lround(length * scale)); }

std::filesystem::path FrameDirectory() {
  return std::filesystem::path(SKIT_SOURCE_DIR) / "res" / "frames";
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

FramePixels FramePixels::Load(const FrameId& id) {
  const std::vector<uint8_t> bytes = ReadFileBytes(FrameDirectory() / id.FileName());
  TPNGObject png;
  png.LoadFromBytes(bytes);
  // The single size_ serves as width, height and row stride, so other shapes could not be indexed.
  if (png.Width() != png.Height()) throw std::runtime_error(id.FileName() + " is not square");
  FramePixels pixels;
  pixels.size_ = png.Width();
  pixels.scale_ = id.Scale();
  pixels.rgba_ = png.ToRGBA8();
  return pixels;
}

int FramePixels::CountOpaque() const {
  int count = 0;
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) count += Opaque(x, y);
  return count;
}

int FramePixels::CountPartlyTransparent() const {
  int count = 0;
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) count += PartlyTransparent(x, y);
  return count;
}

Vec2 FramePixels::BodyCentre() const {
  double sumX = 0, sumY = 0;
  int count = 0;
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      if (!Opaque(x, y)) continue;
      sumX += x + 0.5;
      sumY += y + 0.5;
      ++count;
    }
  }
  if (count == 0) return {-1, -1};
  return {sumX / count, sumY / count};
}

double FramePixels::FacingDegrees() const {
  const Vec2 centre = BodyCentre();
  double xx = 0, yy = 0, xy = 0;
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      if (!Opaque(x, y)) continue;
      const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
      xx += dx * dx;
      yy += dy * dy;
      xy += dx * dy;
    }
  }
  // This gives a line, not yet a direction, within -90..90 degrees. Equal spread in x and y with a
  // positive xy gives 45, which could still mean 225; the brightness below decides.
  double axis = 0.5 * std::atan2(2 * xy, xx - yy);
  // Mean brightness of the body's two ends, the outer third of its length on each side.
  double extent = 0;
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x)
      if (Opaque(x, y))
        extent = std::max(extent, std::abs((x + 0.5 - centre.x) * std::cos(axis) +
                                           (y + 0.5 - centre.y) * std::sin(axis)));
  double brightness[2] = {0, 0};
  int count[2] = {0, 0};
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      if (!Opaque(x, y)) continue;
      const double along =
          (x + 0.5 - centre.x) * std::cos(axis) + (y + 0.5 - centre.y) * std::sin(axis);
      // extent is half the body's length: at 24, pixels nearer than 8 to the centre are skipped
      // and those from 8 to 24 make up the ends.
      if (std::abs(along) < extent / 3) continue;
      const uint8_t* rgb = Rgb(x, y);
      const int end = along > 0 ? 0 : 1;
      brightness[end] += 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
      ++count[end];
    }
  }
  // Means are compared, not sums, as the ends can differ in pixel count. With an empty end or
  // equal brightness the axis stays as it is.
  if (count[0] > 0 && count[1] > 0 && brightness[0] / count[0] > brightness[1] / count[1]) {
    axis += M_PI;  // the far end along the axis is the lighter one: the head is behind
  }
  const double degrees = axis * 180 / M_PI;
  // The angle can be negative here, and fmod would keep the sign, so a full turn is added first:
  // -30 becomes 330.
  return std::fmod(degrees + 360, 360);
}

bool FramePixels::NearOpaque(int x, int y, int distance) const {
  for (int dy = -distance; dy <= distance; ++dy) {
    for (int dx = -distance; dx <= distance; ++dx) {
      const int nx = x + dx, ny = y + dy;
      // The bounds come first because Opaque() indexes without checking them. The searched area is
      // a square, so a diagonal neighbour is at distance 1.
      if (nx >= 0 && ny >= 0 && nx < size_ && ny < size_ && Opaque(nx, ny)) return true;
    }
  }
  return false;
}

bool FramePixels::ShadowOnly(int x, int y) const {
  constexpr int kBlack = 8;  // highest channel value still counted as the shadow's black
  constexpr int kClearOfBody = 2;
  if (!PartlyTransparent(x, y)) return false;
  const uint8_t* rgb = Rgb(x, y);
  if (std::max({rgb[0], rgb[1], rgb[2]}) > kBlack) return false;
  // The distance is 2, 3 or 4 pixels at scale 1, 1.5 or 2. This search costs the most, so it runs
  // last.
  return !NearOpaque(x, y, ScaledPixels(kClearOfBody, scale_));
}

double AngleDifference(double a, double b) {
  // fmod keeps the sign of a - b, so the result lies between -360 and 360 and one turn is enough:
  // 355 and 5 give 350, then -10.
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}
