#include "fly/area_resample.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace fly {

constexpr int kChannels = 4;

TAreaResampler::TAreaResampler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : FRowLength(static_cast<size_t>(std::max(targetWidth, 0)) * kChannels) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0)
    throw std::invalid_argument("Cannot resample " + std::to_string(sourceWidth) + "x" + std::to_string(sourceHeight) +
                                " pixels to " + std::to_string(targetWidth) + "x" + std::to_string(targetHeight));
  FColumns = CoverageAlong(sourceWidth, targetWidth);
  FRows = CoverageAlong(sourceHeight, targetHeight);
  // Consecutive target rows share at most one source row, so a ring one longer than the widest
  // span never drops a row that is still needed.
  const size_t ring = static_cast<size_t>(FRows.widest) + 1;
  FNarrowed.resize(ring * FRowLength);
  FNarrowedRow.assign(ring, -1);
  FSums.resize(FRowLength);
}

// Target pixel i covers [i, i + 1) * source / target of the source; measured in source pixels
// the overlaps add up to source / target, so each is scaled by target / source.
TAreaResampler::AxisCoverage TAreaResampler::CoverageAlong(int sourceLength, int targetLength) {
  AxisCoverage axis;
  axis.spans.resize(static_cast<size_t>(targetLength));
  const double ratio = static_cast<double>(sourceLength) / targetLength;
  for (int i = 0; i < targetLength; ++i) {
    const double begin = i * ratio;
    const double end = (i + 1) * ratio;
    Span& span = axis.spans[static_cast<size_t>(i)];
    span.first = static_cast<int>(std::floor(begin));
    span.offset = axis.weights.size();
    const int last = std::min(sourceLength - 1, static_cast<int>(std::ceil(end)) - 1);
    for (int j = span.first; j <= last; ++j) {
      const double overlap = std::min<double>(end, j + 1) - std::max<double>(begin, j);
      axis.weights.push_back(static_cast<float>(overlap / ratio));
    }
    span.count = last - span.first + 1;
    axis.widest = std::max(axis.widest, span.count);
  }
  return axis;
}

const float* TAreaResampler::NarrowedRow(int y, const std::function<const uint8_t*(int)>& sourceRow) {
  const size_t place = static_cast<size_t>(y) % FNarrowedRow.size();
  float* narrowed = &FNarrowed[place * FRowLength];
  if (FNarrowedRow[place] == y) return narrowed;
  FNarrowedRow[place] = y;
  const uint8_t* pixels = sourceRow(y);
  float* out = narrowed;
  for (const Span& span : FColumns.spans) {
    const float* weight = &FColumns.weights[span.offset];
    const uint8_t* pixel = pixels + static_cast<ptrdiff_t>(span.first) * kChannels;
    // Four named sums rather than an array, so that they stay in registers.
    float blue = 0, green = 0, red = 0, alpha = 0;
    for (int k = 0; k < span.count; ++k, pixel += kChannels) {
      blue += weight[k] * pixel[0];
      green += weight[k] * pixel[1];
      red += weight[k] * pixel[2];
      alpha += weight[k] * pixel[3];
    }
    *out++ = blue;
    *out++ = green;
    *out++ = red;
    *out++ = alpha;
  }
  return narrowed;
}

void TAreaResampler::TargetRow(int y, uint8_t* pixels, const std::function<const uint8_t*(int)>& sourceRow) {
  const Span& span = FRows.spans[static_cast<size_t>(y)];
  std::fill(FSums.begin(), FSums.end(), 0.0f);
  for (int k = 0; k < span.count; ++k) {
    const float weight = FRows.weights[span.offset + static_cast<size_t>(k)];
    const float* row = NarrowedRow(span.first + k, sourceRow);
    for (size_t index = 0; index < FRowLength; ++index) FSums[index] += weight * row[index];
  }
  // The sums are never negative: adding a half and truncating rounds to the nearest.
  for (size_t index = 0; index < FRowLength; ++index)
    pixels[index] = static_cast<uint8_t>(std::min(255.0f, FSums[index] + 0.5f));
}

}  // namespace fly
