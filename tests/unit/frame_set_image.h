#pragma once
// One committed frame of the cockroach set, decoded with the program's PNG reader, and the
// measurements the frame tests make on its pixels.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

constexpr int kStandardSetPixelsPerInch = 96;

struct FrameId {
  int heading;  // 1..15
  int frame;    // 1..10
  bool small;
  int pixelsPerInch = kStandardSetPixelsPerInch;  // the set: 96, 144 (150 %) or 192 (200 %)

  std::string Name() const;      // "3_7", "3_7SML", "3_7SML_200"
  std::string FileName() const;  // Name() + ".png"
  // 90 or 80 pixels in the standard set, as many more as the set's screen has per inch.
  int BoxSize() const { return (small ? 80 : 90) * pixelsPerInch / kStandardSetPixelsPerInch; }
  // Pixels of this set per pixel of the standard one, for lengths the checks measure.
  double Scale() const { return double(pixelsPerInch) / kStandardSetPixelsPerInch; }
};

// For test output: "3_7SML", "3_7SML_200".
inline void PrintTo(const FrameId& id, std::ostream* out) { *out << id.Name(); }

constexpr int kHeadings = 15;
constexpr int kFramesPerCycle = 10;

// The sets drawn for high-DPI screens, beside the standard one.
inline constexpr int kScaledSetPixelsPerInch[] = {144, 192};

// Every frame of one set.
std::vector<FrameId> AllFrameIds(int pixelsPerInch = kStandardSetPixelsPerInch);
// A length of the standard set's checks in pixels of a set of `scale`, rounded.
int ScaledPixels(double length, double scale);
std::filesystem::path FrameDirectory();
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);

struct Vec2 {
  double x = 0, y = 0;
};

// Straight RGBA pixels of one frame, rows from the top.
class FramePixels {
 public:
  static FramePixels Load(const FrameId& id);

  int Size() const { return size_; }
  uint8_t Alpha(int x, int y) const { return rgba_[Index(x, y) + 3]; }
  const uint8_t* Rgb(int x, int y) const { return &rgba_[Index(x, y)]; }
  bool Opaque(int x, int y) const { return Alpha(x, y) == 255; }
  bool PartlyTransparent(int x, int y) const { return Alpha(x, y) > 0 && Alpha(x, y) < 255; }

  int CountOpaque() const;
  int CountPartlyTransparent() const;

  // The body: centroid of the fully opaque pixels, in pixel units with (0, 0) the top-left
  // corner of the box, so the box centre is (size / 2, size / 2).
  Vec2 BodyCentre() const;

  // The way the head points, in degrees clockwise from due right (screen y grows down),
  // 0..360: the long axis of the opaque body from its second moments, pointed at the end
  // whose pixels are darker (the dark head shield; the wing tips are light amber).
  double FacingDegrees() const;

  // Pixels that only the shadow covers: partly transparent, black, and at least three pixels
  // (more in the scaled sets) from any opaque pixel (nearer, the body's own dark edge blends in).
  bool ShadowOnly(int x, int y) const;

 private:
  size_t Index(int x, int y) const { return (static_cast<size_t>(y) * size_ + x) * 4; }
  bool NearOpaque(int x, int y, int distance) const;

  int size_ = 0;
  double scale_ = 1.0;
  std::vector<uint8_t> rgba_;
};

// Signed difference of two angles in degrees, in -180..180.
double AngleDifference(double a, double b);
