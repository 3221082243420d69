#include "fly/area_resample.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace fly {

constexpr int kChannels = 4;

TAreaResampler::TAreaResampler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : FTargetWidth(targetWidth) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0)
    throw std::invalid_argument("Cannot resample " + std::to_string(sourceWidth) + "x" + std::to_string(sourceHeight) +
                                " pixels to " + std::to_string(targetWidth) + "x" + std::to_string(targetHeight));
  FColumns = AxisCoverage(sourceWidth, targetWidth);
  FRows = AxisCoverage(sourceHeight, targetHeight);
  FNarrowed.assign(static_cast<size_t>(sourceHeight) * targetWidth * kChannels, 0.0);
}

// Target pixel i covers [i, i + 1) * source / target of the source; measured in source pixels
// the overlaps add up to source / target, so each is scaled by target / source.
std::vector<TAreaResampler::Coverage> TAreaResampler::AxisCoverage(int sourceLength, int targetLength) {
  std::vector<Coverage> axis(static_cast<size_t>(targetLength));
  const double ratio = static_cast<double>(sourceLength) / targetLength;
  for (int i = 0; i < targetLength; ++i) {
    const double begin = i * ratio;
    const double end = (i + 1) * ratio;
    Coverage& coverage = axis[static_cast<size_t>(i)];
    coverage.first = static_cast<int>(std::floor(begin));
    const int last = std::min(sourceLength - 1, static_cast<int>(std::ceil(end)) - 1);
    for (int j = coverage.first; j <= last; ++j) {
      const double overlap = std::min<double>(end, j + 1) - std::max<double>(begin, j);
      coverage.weights.push_back(overlap / ratio);
    }
  }
  return axis;
}

void TAreaResampler::AddSourceRow(int y, const uint8_t* pixels) {
  double* narrowed = &FNarrowed[static_cast<size_t>(y) * FTargetWidth * kChannels];
  for (const Coverage& column : FColumns) {
    for (int c = 0; c < kChannels; ++c) {
      double sum = 0;
      for (size_t k = 0; k < column.weights.size(); ++k)
        sum += column.weights[k] * pixels[(column.first + static_cast<int>(k)) * kChannels + c];
      *narrowed++ = sum;
    }
  }
}

void TAreaResampler::TargetRow(int y, uint8_t* pixels) const {
  const Coverage& row = FRows[static_cast<size_t>(y)];
  const size_t rowLength = static_cast<size_t>(FTargetWidth) * kChannels;
  for (size_t index = 0; index < rowLength; ++index) {
    double sum = 0;
    for (size_t k = 0; k < row.weights.size(); ++k)
      sum += row.weights[k] * FNarrowed[(row.first + k) * rowLength + index];
    pixels[index] = static_cast<uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
  }
}

}  // namespace fly
