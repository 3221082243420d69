/*
 * Works in two passes over the pixels: the first counts the distinct colours, from which the
 * palette is taken as it stands or through MedianCut, and the second gives each pixel the index
 * that Nearest finds. With an unreduced palette the nearest entry is the colour itself, so nothing
 * changes. The palette must not exceed 256 entries, because an index is one byte.
 */
#include "palette_quantizer.h"

#include <algorithm>
#include <map>

namespace {

using Rgb = std::array<uint8_t, 3>;

// A group of colours that ends up as one palette entry, their mean.
struct Box {
  std::vector<std::pair<Rgb, int>> colours;  // colour and its pixel count

  // Returns the channel with the largest spread and stores that spread in `range`. Ties go to the
  // earlier channel, and a box of one colour gives 0.
  int WidestChannel(int* range) const {
    int best = 0;
    *range = -1;
    for (int c = 0; c < 3; ++c) {
      int low = 255, high = 0;
      for (const auto& [colour, count] : colours) {
        low = std::min<int>(low, colour[c]);
        high = std::max<int>(high, colour[c]);
      }
      if (high - low > *range) {
        *range = high - low;
        best = c;
      }
    }
    return best;
  }

  // Weights each colour by its pixel count and rounds to nearest: 10 once and 20 three times give
  // (70 + 2) / 4 = 18. The box must not be empty, or the division is by zero.
  Rgb Mean() const {
    long sum[3] = {0, 0, 0}, total = 0;
    for (const auto& [colour, count] : colours) {
      for (int c = 0; c < 3; ++c) sum[c] += static_cast<long>(colour[c]) * count;
      total += count;
    }
    Rgb mean;
    for (int c = 0; c < 3; ++c) mean[c] = static_cast<uint8_t>((sum[c] + total / 2) / total);
    return mean;
  }
};

std::vector<Rgb> MedianCut(const std::map<Rgb, int>& histogram, size_t maxColours) {
  std::vector<Box> boxes(1);
  boxes[0].colours.assign(histogram.begin(), histogram.end());
  while (boxes.size() < maxColours) {
    // Split the box with the widest spread of colour.
    size_t widest = 0;
    int widestRange = -1, channel = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      int range;
      const int c = boxes[i].WidestChannel(&range);
      // A box with a single colour cannot be divided, so it never becomes the candidate.
      if (boxes[i].colours.size() > 1 && range > widestRange) {
        widest = i;
        widestRange = range;
        channel = c;
      }
    }
    // No box was left to split, so the palette stays shorter than `maxColours`.
    if (widestRange <= 0) break;
    auto& colours = boxes[widest].colours;
    std::sort(colours.begin(), colours.end(), [channel](const auto& a, const auto& b) {
      return a.first[channel] < b.first[channel];
    });
    long half = 0, total = 0;
    for (const auto& entry : colours) total += entry.second;
    size_t split = 0;
    // Moves colours to the lower half while they hold at most half the pixels, always leaving one
    // for the upper. Counts 1, 1, 6 split after the second colour; counts 6, 1, 1 stop at 0, which
    // the next step raises to 1 so that neither half is empty.
    while (split < colours.size() - 1 && half + colours[split].second <= total / 2) {
      half += colours[split++].second;
    }
    split = std::max<size_t>(split, 1);
    Box upper;
    upper.colours.assign(colours.begin() + static_cast<long>(split), colours.end());
    colours.resize(split);
    // May reallocate `boxes`, after which the reference `colours` is no longer valid.
    boxes.push_back(std::move(upper));
  }
  std::vector<Rgb> palette;
  for (const Box& box : boxes) palette.push_back(box.Mean());
  return palette;
}

uint8_t Nearest(const std::vector<Rgb>& palette, const Rgb& colour) {
  size_t best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    long distance = 0;
    for (int c = 0; c < 3; ++c) {
      const long d = static_cast<long>(palette[i][c]) - colour[c];
      distance += d * d;
    }
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace

IndexedImage Quantize(const RgbaImage& image) {
  // The map is ordered, so the same picture gives the same palette order on each run.
  std::map<Rgb, int> histogram;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      ++histogram[Rgb{p[0], p[1], p[2]}];
    }
  }
  IndexedImage out{image.width, image.height, {}, {}};
  if (histogram.size() <= 256) {
    for (const auto& entry : histogram) out.palette.push_back(entry.first);
  } else {
    out.palette = MedianCut(histogram, 256);
  }
  out.indices.reserve(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      out.indices.push_back(Nearest(out.palette, Rgb{p[0], p[1], p[2]}));
    }
  }
  return out;
}
