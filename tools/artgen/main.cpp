// Draws the program's artwork into a directory: the cockroach frame set with its contact
// sheet, the settings window's picture and glyph, and the application icon.
// Usage: artgen OUTPUT_DIR   (the repository's res/ directory)

#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "bmp_writer.h"
#include "fly/frame_set.h"
#include "contact_sheet.h"
#include "file_output.h"
#include "frame_renderer.h"
#include "hero_picture.h"
#include "ico_writer.h"
#include "icon_art.h"
#include "icon_sheet.h"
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

std::string FrameFileName(int heading, int frame, FrameSize size, std::string_view setSuffix) {
  return std::to_string(heading) + "_" + std::to_string(frame) +
         (size == FrameSize::kSmall ? "SML" : "") + std::string(setSuffix) + ".png";
}

// Every set the program carries: the standard one, with its contact sheet, and the ones drawn
// for high-DPI screens beside it.
void WriteFrameSet(const std::filesystem::path& outputDir) {
  const std::filesystem::path framesDir = outputDir / "frames";
  std::filesystem::create_directories(framesDir);
  std::map<std::tuple<int, int, FrameSize>, RgbaImage> standardFrames;
  for (const fly::DrawnFrameSet& set : fly::kDrawnFrameSets) {
    const double scale = double(set.pixelsPerInch) / kStandardPixelsPerInch;
    for (int heading = 1; heading <= kHeadingCount; ++heading) {
      for (int frame = 1; frame <= kFrameCount; ++frame) {
        for (FrameSize size : {FrameSize::kLarge, FrameSize::kSmall}) {
          RgbaImage image = RenderFrame(heading, frame, size, scale);
          WriteFile(framesDir / FrameFileName(heading, frame, size, set.nameSuffix),
                    EncodePng(image, kFrameText));
          if (set.nameSuffix.empty())
            standardFrames.emplace(std::make_tuple(heading, frame, size), std::move(image));
        }
      }
    }
  }
  const RgbaImage sheet = DrawContactSheet([&](int heading, int frame, FrameSize size)
                                               -> const RgbaImage& {
    return standardFrames.at(std::make_tuple(heading, frame, size));
  });
  WriteFile(framesDir / "contact-sheet.png", EncodePng(sheet, {}));
}

// hicolor has no 20x20 or 40x40 folders; those two sizes serve Windows alone.
bool IsHicolorSize(int size) { return size != 20 && size != 40; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path outputDir = argv[1];
    WriteFrameSet(outputDir);
    // The settings window's picture and glyph for 100 % under their first names, and for 150 %
    // and 200 % screens with the scale in the name.
    for (const auto& [pixelsPerInch, suffix] : {std::pair{96, ""}, std::pair{144, "_150"}, std::pair{192, "_200"}}) {
      WriteFile(outputDir / (std::string("picture") + suffix + ".png"), EncodePng(DrawHeroPicture(pixelsPerInch), {}));
      WriteFile(outputDir / (std::string("like") + suffix + ".bmp"), EncodeBmp8(Quantize(DrawLikeGlyph(pixelsPerInch))));
    }
    std::vector<RgbaImage> icons;
    for (int size : kIconSizes) icons.push_back(DrawIcon(size));
    WriteFile(outputDir / "skitterling.ico", EncodeIco(icons));
    // The same icon for the Linux desktop's icon theme, in the sizes hicolor has folders for.
    for (const RgbaImage& icon : icons) {
      if (!IsHicolorSize(icon.width)) continue;
      const std::string size = std::to_string(icon.width);
      const std::filesystem::path folder = outputDir / "icons" / (size + "x" + size);
      std::filesystem::create_directories(folder);
      WriteFile(folder / "skitterling.png", EncodePng(icon, {}));
    }
    WriteFile(outputDir / "icons" / "contact_sheet.png", EncodePng(DrawIconSheet(icons), {}));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "artgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
