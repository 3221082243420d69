// Decoding the frame set: our reader against libpng and libspng, and against zlib's inflate
// of the same image data alone, the floor that no reader can pass. Each benchmark decodes
// the frames in turn, as the program does; times are per frame. After the run the ratios
// are printed (medians of repeated runs), then our reader's mean time per frame for each of
// the sets drawn for 96, 144 and 192 DPI, and the area filter's time for a frame resized for
// a 120-DPI screen.
//   png_bench [--frames=DIR] [Google Benchmark flags]
//   png_bench --check=DIR    compares our pixels with libspng's for every PNG under DIR

#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "fly/area_resample.h"
#include "fly/frame_set.h"
#include "png/png_object.h"

namespace {

using TBytes = std::vector<uint8_t>;

struct TFrame {
  std::string Name;
  TBytes File;
  TBytes ImageData;  // the IDAT chunks' data, joined
  uint32_t Width = 0, Height = 0;
};

std::vector<TFrame> gFrames;  // the standard set, for the comparison of readers
std::map<int, std::vector<TFrame>> gFramesBySet;  // every drawn set, by its pixels per inch

uint32_t BigEndian32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

TFrame LoadFrame(const std::filesystem::path& path) {
  TFrame frame;
  frame.Name = path.filename().string();
  std::ifstream in(path, std::ios::binary);
  frame.File.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  for (size_t offset = 8; offset + 12 <= frame.File.size();) {
    const uint32_t length = BigEndian32(&frame.File[offset]);
    const uint8_t* type = &frame.File[offset + 4];
    const uint8_t* data = type + 4;
    if (std::memcmp(type, "IHDR", 4) == 0) {
      frame.Width = BigEndian32(data);
      frame.Height = BigEndian32(data + 4);
    }
    if (std::memcmp(type, "IDAT", 4) == 0)
      frame.ImageData.insert(frame.ImageData.end(), data, data + length);
    offset += 12 + length;
  }
  return frame;
}

// Frame files are named like "3_7.png" and "3_7SML.png", and in the sets for high-DPI screens
// "3_7SML_200.png"; the contact sheet beside them is not one.
std::vector<TFrame> LoadFrames(const std::filesystem::path& dir, std::string_view setSuffix = "") {
  const std::regex frameName(R"(\d+_\d+(SML)?)" + std::string(setSuffix) + R"(\.png)", std::regex::icase);
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (std::regex_match(entry.path().filename().string(), frameName))
      paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<TFrame> frames;
  for (const auto& path : paths) frames.push_back(LoadFrame(path));
  return frames;
}

size_t LargestRGBA() {
  size_t largest = 0;
  for (const TFrame& frame : gFrames)
    largest = std::max<size_t>(largest, 4ull * frame.Width * frame.Height);
  return largest;
}

bool DecodeLibpng(const TFrame& frame, TBytes& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, frame.File.data(), frame.File.size())) return false;
  image.format = PNG_FORMAT_RGBA;
  const bool ok = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// Decodes to 8-bit RGBA with tRNS applied; `rgba` must be large enough.
bool DecodeSpng(const TBytes& file, TBytes& rgba) {
  spng_ctx* context = spng_ctx_new(0);
  spng_set_png_buffer(context, file.data(), file.size());
  size_t size = 0;
  const bool ok =
      spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size) == 0 && size <= rgba.size() &&
      spng_decode_image(context, rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
  spng_ctx_free(context);
  return ok;
}

// The same pixels from all three, or the comparison means nothing.
bool DecodersAgree() {
  TPNGObject png;
  TBytes fromLibpng(LargestRGBA()), fromSpng(LargestRGBA());
  for (const TFrame& frame : gFrames) {
    png.LoadFromBytes(frame.File);
    const TBytes ours = png.ToRGBA8();
    if (!DecodeLibpng(frame, fromLibpng) || !DecodeSpng(frame.File, fromSpng) ||
        !std::equal(ours.begin(), ours.end(), fromLibpng.begin()) ||
        !std::equal(ours.begin(), ours.end(), fromSpng.begin())) {
      std::fprintf(stderr, "png_bench: decoders disagree on %s\n", frame.Name.c_str());
      return false;
    }
  }
  return true;
}

// Every PNG under `dir` that our reader decodes must give libspng's pixels; files only one of
// the two refuses are listed with our message.
int CheckAgainstSpng(const std::filesystem::path& dir) {
  size_t agreed = 0, differed = 0, bothRefused = 0, onlyOursRefused = 0, onlySpngRefused = 0;
  TPNGObject png;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const TBytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string ourError;
    try {
      png.LoadFromBytes(file);
    } catch (const EPNGError& error) {
      ourError = error.what();
    }
    TBytes fromSpng(ourError.empty() ? 4 * size_t(png.Width()) * size_t(png.Height()) : 1 << 26);
    const bool spngDecoded = DecodeSpng(file, fromSpng);
    if (!ourError.empty()) {
      spngDecoded ? ++onlyOursRefused : ++bothRefused;
      if (spngDecoded) std::printf("refused: %s: %s\n", entry.path().c_str(), ourError.c_str());
    } else if (!spngDecoded) {
      ++onlySpngRefused;
      std::printf("libspng refused: %s\n", entry.path().c_str());
    } else if (png.ToRGBA8() != fromSpng) {
      ++differed;
      std::printf("DIFFERENT PIXELS: %s\n", entry.path().c_str());
    } else {
      ++agreed;
    }
  }
  std::printf("same pixels %zu, different %zu, refused by both %zu, only by us %zu, only by "
              "libspng %zu\n",
              agreed, differed, bothRefused, onlyOursRefused, onlySpngRefused);
  return differed == 0 ? 0 : 1;
}

void SetCounters(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::to_string(gFrames.size()) + " frames");
}

void BM_Ours(benchmark::State& state) {
  TPNGObject png;  // one object for every frame, as the program has
  size_t next = 0;
  for (auto _ : state) {
    png.LoadFromBytes(gFrames[next].File);
    benchmark::DoNotOptimize(png.ColorScanline(0));
    next = (next + 1) % gFrames.size();
  }
  SetCounters(state);
}

void BM_Libpng(benchmark::State& state) {
  TBytes rgba(LargestRGBA());
  size_t next = 0;
  for (auto _ : state) {
    if (!DecodeLibpng(gFrames[next], rgba)) state.SkipWithError("libpng failed");
    benchmark::DoNotOptimize(rgba.data());
    next = (next + 1) % gFrames.size();
  }
  SetCounters(state);
}

void BM_Spng(benchmark::State& state) {
  TBytes rgba(LargestRGBA());
  size_t next = 0;
  for (auto _ : state) {
    if (!DecodeSpng(gFrames[next].File, rgba)) state.SkipWithError("libspng failed");
    benchmark::DoNotOptimize(rgba.data());
    next = (next + 1) % gFrames.size();
  }
  SetCounters(state);
}

// Only zlib's inflate of the joined IDAT data into a buffer allocated once: no chunk walk, no
// CRC, no unfiltering, no conversion.
void BM_InflateOnly(benchmark::State& state) {
  size_t largest = 0;
  for (const TFrame& frame : gFrames)
    largest = std::max<size_t>(largest, (4ull * frame.Width + 1) * frame.Height);
  TBytes out(largest);
  z_stream stream{};
  inflateInit(&stream);
  size_t next = 0;
  for (auto _ : state) {
    TFrame& frame = gFrames[next];
    inflateReset(&stream);
    stream.next_in = frame.ImageData.data();
    stream.avail_in = uInt(frame.ImageData.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    if (inflate(&stream, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate failed");
    benchmark::DoNotOptimize(out.data());
    next = (next + 1) % gFrames.size();
  }
  inflateEnd(&stream);
  SetCounters(state);
}

// Our reader on one drawn set; the argument is the set's pixels per inch.
void BM_OursSet(benchmark::State& state) {
  const std::vector<TFrame>& frames = gFramesBySet.at(int(state.range(0)));
  TPNGObject png;
  size_t next = 0;
  for (auto _ : state) {
    png.LoadFromBytes(frames[next].File);
    benchmark::DoNotOptimize(png.ColorScanline(0));
    next = (next + 1) % frames.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::to_string(frames.size()) + " frames");
}

// A 32-bit image as the area filter sees it.
struct TPixels {
  int W = 0, H = 0;
  std::vector<uint8_t> Bytes;
  int Width() const { return W; }
  int Height() const { return H; }
  uint8_t* ScanLine(int y) const { return const_cast<uint8_t*>(Bytes.data()) + size_t(y) * W * 4; }
};

// The 150 % frames resized for a 125 % (120-DPI) screen, which no set is drawn for: 135 to 113
// and 120 to 100 pixels, one frame per iteration.
void BM_AreaResample120(benchmark::State& state) {
  constexpr int kScreen = 120;
  const std::vector<TFrame>& frames = gFramesBySet.at(fly::FrameSetFor(kScreen).pixelsPerInch);
  std::vector<TPixels> sources;
  TPNGObject png;
  for (const TFrame& frame : frames) {
    png.LoadFromBytes(frame.File);
    sources.push_back({png.Width(), png.Height(), png.ToRGBA8()});
  }
  size_t next = 0;
  for (auto _ : state) {
    const TPixels& source = sources[next];
    const int size = fly::RescaledLength(source.W, fly::FrameSetFor(kScreen).pixelsPerInch, kScreen);
    TPixels target{size, size, std::vector<uint8_t>(size_t(size) * size * 4)};
    fly::ResampleArea(source, target);
    benchmark::DoNotOptimize(target.Bytes.data());
    next = (next + 1) % sources.size();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Ours);
BENCHMARK(BM_OursSet)->Arg(96)->Arg(144)->Arg(192);
BENCHMARK(BM_AreaResample120);
BENCHMARK(BM_Libpng);
BENCHMARK(BM_Spng);
BENCHMARK(BM_InflateOnly);

// Prints as usual and keeps each benchmark's median CPU time per frame for the ratios: CPU time,
// because on a shared machine the wall clock also counts the time the process waits for a CPU.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        TimesNs[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean") {
        MeanTimesNs[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
      }
    }
  }
  void PrintRatios() const {
    const auto time = [&](const char* name) {
      const auto found = TimesNs.find(name);
      return found == TimesNs.end() ? 0.0 : found->second;
    };
    const double ours = time("BM_Ours");
    if (ours == 0) return;
    std::printf("\nCPU time per frame (median): ours %.0f ns, libpng %.0f ns, libspng %.0f ns, "
                "inflate alone %.0f ns\n",
                ours, time("BM_Libpng"), time("BM_Spng"), time("BM_InflateOnly"));
    std::printf("libpng / ours  = %.2f\n", time("BM_Libpng") / ours);
    std::printf("libspng / ours = %.2f\n", time("BM_Spng") / ours);
    std::printf("ours / inflate = %.2f\n", ours / time("BM_InflateOnly"));
    std::printf("\nCPU time per frame (mean), our reader by set:");
    for (const auto& [pixelsPerInch, frames] : gFramesBySet) {
      const auto found = MeanTimesNs.find("BM_OursSet/" + std::to_string(pixelsPerInch));
      if (found != MeanTimesNs.end()) std::printf(" %d DPI %.0f ns;", pixelsPerInch, found->second);
    }
    if (const auto found = MeanTimesNs.find("BM_AreaResample120/"); found != MeanTimesNs.end())
      std::printf("\narea filter, 150 %% frame resized for 120 DPI (mean): %.0f ns", found->second);
    std::printf("\n");
  }
  std::map<std::string, double> TimesNs;
  std::map<std::string, double> MeanTimesNs;
};

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path framesDir = SKIT_SOURCE_DIR "/res/frames";
  // Repeated runs in random order, judged by their medians: the figures stay comparable on a
  // machine that is busy with other work. Flags given on the command line come later and win.
  char repetitions[] = "--benchmark_repetitions=10";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  std::vector<char*> args = {argv[0], repetitions, interleaving, aggregatesOnly};
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--check=", 8) == 0) return CheckAgainstSpng(argv[i] + 8);
    if (std::strncmp(argv[i], "--frames=", 9) == 0) {
      framesDir = argv[i] + 9;
    } else {
      args.push_back(argv[i]);
    }
  }
  int argCount = int(args.size());
  benchmark::Initialize(&argCount, args.data());

  gFrames = LoadFrames(framesDir);
  if (gFrames.empty()) {
    std::fprintf(stderr, "png_bench: no PNG files in %s\n", framesDir.string().c_str());
    return 1;
  }
  if (!DecodersAgree()) return 1;
  for (const fly::DrawnFrameSet& set : fly::kDrawnFrameSets) {
    gFramesBySet[set.pixelsPerInch] = LoadFrames(framesDir, set.nameSuffix);
    if (gFramesBySet[set.pixelsPerInch].empty()) {
      std::fprintf(stderr, "png_bench: no frames of the %d-DPI set in %s\n", set.pixelsPerInch,
                   framesDir.string().c_str());
      return 1;
    }
  }

  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
