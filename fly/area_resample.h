#pragma once
// Resizing premultiplied 32-bit pixels with an area (box) filter: each target pixel is the mean
// of the source area it covers, each source pixel weighted by the part of it that lies inside.
// Premultiplied pixels average without the dark fringe that straight colours get from their
// transparent neighbours, and a colour never exceeds its alpha afterwards. Enlarging, the same
// rule blends only where a target pixel straddles two source pixels, so edges stay sharp.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace fly {

class TAreaResampler {
 public:
  TAreaResampler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

  // Writes target row y (0 = top): targetWidth pixels of four bytes, from the source rows that
  // `sourceRow` gives (sourceWidth pixels of four bytes each). Rows are best asked for from
  // the top down: each source row is then resized across once.
  void TargetRow(int y, uint8_t* pixels, const std::function<const uint8_t*(int)>& sourceRow);

 private:
  // For each target pixel along one axis, the source pixels it covers and how much of each:
  // `count` weights from `offset` in `weights`, for the source pixels from `first` on. They
  // add up to 1.
  struct Span {
    int first = 0;
    int count = 0;
    size_t offset = 0;
  };
  struct AxisCoverage {
    std::vector<Span> spans;
    std::vector<float> weights;
    int widest = 0;  // the largest count
  };
  static AxisCoverage CoverageAlong(int sourceLength, int targetLength);

  // Source row y resized across, kept in a ring of the few rows that one target row needs.
  const float* NarrowedRow(int y, const std::function<const uint8_t*(int)>& sourceRow);

  size_t FRowLength;  // floats in a narrowed row: targetWidth x 4
  AxisCoverage FColumns;
  AxisCoverage FRows;
  std::vector<float> FNarrowed;   // the ring of narrowed rows
  std::vector<int> FNarrowedRow;  // which source row each place in the ring holds; -1: none
  std::vector<float> FSums;       // the target row being summed
};

// Resizes a 32-bit bitmap (Width(), Height(), ScanLine(y)) into another, already of its size.
template <class Source, class Target>
void ResampleArea(const Source& source, Target& target) {
  TAreaResampler resampler(source.Width(), source.Height(), target.Width(), target.Height());
  const auto sourceRow = [&source](int y) -> const uint8_t* { return source.ScanLine(y); };
  for (int y = 0; y < target.Height(); ++y) resampler.TargetRow(y, target.ScanLine(y), sourceRow);
}

}  // namespace fly
