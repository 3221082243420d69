#pragma once
// Resizing premultiplied 32-bit pixels with an area (box) filter: each target pixel is the mean
// of the source area it covers, each source pixel weighted by the part of it that lies inside.
// Premultiplied pixels average without the dark fringe that straight colours get from their
// transparent neighbours, and a colour never exceeds its alpha afterwards. Enlarging, the same
// rule blends only where a target pixel straddles two source pixels, so edges stay sharp.

#include <cstdint>
#include <vector>

namespace fly {

class TAreaResampler {
 public:
  TAreaResampler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

  // Source row y (0 = top): sourceWidth pixels of four bytes. Every row before any TargetRow.
  void AddSourceRow(int y, const uint8_t* pixels);
  // Writes target row y: targetWidth pixels of four bytes.
  void TargetRow(int y, uint8_t* pixels) const;

 private:
  // For each target pixel along one axis, the source pixels it covers and how much of each.
  struct Coverage {
    int first = 0;
    std::vector<double> weights;  // from `first` on; they add up to 1
  };
  static std::vector<Coverage> AxisCoverage(int sourceLength, int targetLength);

  int FTargetWidth;
  std::vector<Coverage> FColumns;
  std::vector<Coverage> FRows;
  std::vector<double> FNarrowed;  // the source rows resized across: sourceHeight x targetWidth x 4
};

// Resizes a 32-bit bitmap (Width(), Height(), ScanLine(y)) into another, already of its size.
template <class Source, class Target>
void ResampleArea(const Source& source, Target& target) {
  TAreaResampler resampler(source.Width(), source.Height(), target.Width(), target.Height());
  for (int y = 0; y < source.Height(); ++y) resampler.AddSourceRow(y, source.ScanLine(y));
  for (int y = 0; y < target.Height(); ++y) resampler.TargetRow(y, target.ScanLine(y));
}

}  // namespace fly
