// Draws the program's artwork into a directory: the cockroach frame set with its contact
// sheet, the settings window's picture and glyph, and the application icon.
// Usage: artgen OUTPUT_DIR   (the repository's res/ directory)

#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "bmp_writer.h"
#include "contact_sheet.h"
#include "file_output.h"
#include "frame_renderer.h"
#include "hero_picture.h"
#include "ico_writer.h"
#include "icon_art.h"
#include "like_glyph.h"
#include "palette_quantizer.h"
#include "png_encoder.h"

namespace {

const PngTextInfo kFrameText{
    "Skitterling artgen",
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
    "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\" "
    "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"><xmp:CreatorTool>Skitterling artgen"
    "</xmp:CreatorTool></rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"r\"?>"};

std::string FrameFileName(int heading, int frame, FrameSize size) {
  return std::to_string(heading) + "_" + std::to_string(frame) +
         (size == FrameSize::kSmall ? "SML" : "") + ".png";
}

void WriteFrameSet(const std::filesystem::path& outputDir) {
  const std::filesystem::path framesDir = outputDir / "frames";
  std::filesystem::create_directories(framesDir);
  std::map<std::tuple<int, int, FrameSize>, RgbaImage> frames;
  for (int heading = 1; heading <= kHeadingCount; ++heading) {
    for (int frame = 1; frame <= kFrameCount; ++frame) {
      for (FrameSize size : {FrameSize::kLarge, FrameSize::kSmall}) {
        RgbaImage image = RenderFrame(heading, frame, size);
        WriteFile(framesDir / FrameFileName(heading, frame, size), EncodePng(image, kFrameText));
        frames.emplace(std::make_tuple(heading, frame, size), std::move(image));
      }
    }
  }
  const RgbaImage sheet = DrawContactSheet([&](int heading, int frame, FrameSize size)
                                               -> const RgbaImage& {
    return frames.at(std::make_tuple(heading, frame, size));
  });
  WriteFile(framesDir / "contact-sheet.png", EncodePng(sheet, {}));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path outputDir = argv[1];
    WriteFrameSet(outputDir);
    WriteFile(outputDir / "picture.png", EncodePng(DrawHeroPicture(), {}));
    WriteFile(outputDir / "like.bmp", EncodeBmp8(Quantize(DrawLikeGlyph())));
    const RgbaImage icon48 = DrawIcon48();
    const RgbaImage icon16 = DrawIcon16();
    WriteFile(outputDir / "skitterling.ico", EncodeIco({icon48, icon16}));
    // The same icon for the Linux desktop's icon theme (hicolor sizes).
    for (const auto& [size, image] : {std::pair{16, &icon16}, std::pair{48, &icon48}}) {
      const std::filesystem::path folder = outputDir / "icons" / (std::to_string(size) + "x" + std::to_string(size));
      std::filesystem::create_directories(folder);
      WriteFile(folder / "skitterling.png", EncodePng(*image, {}));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "artgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
