// Draws the game's interface atlas (its icons and the glyphs of FONT) with the
// renderer's own code, packs it, and writes it as a C++ source file that
// defines jelly::prebuiltInterfaceAtlas() (content/prebuilt_atlas.h), so that
// the program opens its renderer without drawing it.
//   usage: interface_atlas FONT.ttf OUT.cpp
//          interface_atlas --none OUT.cpp     (no font at build time: an
//                                              empty atlas, drawn at start-up)
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "content/icons.h"
#include "platform/gles/interface_atlas.h"

namespace {

int usageError(const char* why) {
  std::fprintf(stderr, "interface_atlas: %s\nusage: interface_atlas FONT.ttf|--none OUT.cpp\n", why);
  return 2;
}

// The bytes as string literals of \xHH escapes: a compiler reads one long
// literal much faster than a list of as many numbers.
std::string sourceFor(const std::vector<uint8_t>& bytes) {
  std::string out =
      "// Made by tools/interface_atlas.cpp at build time; do not edit.\n"
      "#include \"content/prebuilt_atlas.h\"\n\n"
      "namespace jelly {\n\n";
  if (bytes.empty()) {
    out += "std::span<const uint8_t> prebuiltInterfaceAtlas() { return {}; }\n\n}  // namespace jelly\n";
    return out;
  }
  out += "namespace {\nconst char kPacked[] =\n";
  constexpr size_t kPerLine = 40;
  static const char kHex[] = "0123456789abcdef";
  for (size_t at = 0; at < bytes.size(); at += kPerLine) {
    out += "    \"";
    for (size_t i = at; i < bytes.size() && i < at + kPerLine; ++i) {
      out += "\\x";
      out += kHex[bytes[i] >> 4];
      out += kHex[bytes[i] & 15];
    }
    out += "\"\n";
  }
  out += ";\n}  // namespace\n\n"
         "std::span<const uint8_t> prebuiltInterfaceAtlas() {\n"
         "  return {reinterpret_cast<const uint8_t*>(kPacked), sizeof(kPacked) - 1};\n"
         "}\n\n}  // namespace jelly\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return usageError("needs a font (or --none) and an output file");
  const std::string font = argv[1];
  const std::string outPath = argv[2];

  std::vector<uint8_t> packed;
  if (font != "--none") {
    jelly::registerIcons();
    engine::InterfaceAtlas atlas;
    std::string error;
    if (!engine::drawInterfaceAtlas({{font}, true}, atlas, error)) {
      std::fprintf(stderr, "interface_atlas: %s\n", error.c_str());
      return 1;
    }
    if (!atlas.font.loaded()) {
      std::fprintf(stderr, "interface_atlas: %s\n", atlas.fontProblem.c_str());
      return 1;
    }
    packed = engine::packInterfaceAtlas(atlas);
  }

  const std::string text = sourceFor(packed);
  const std::string temporary = outPath + ".tmp";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  bool written = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (f != nullptr && std::fclose(f) != 0) written = false;
  if (!written) {
    std::fprintf(stderr, "interface_atlas: cannot write %s\n", temporary.c_str());
    return 1;
  }
  if (std::rename(temporary.c_str(), outPath.c_str()) != 0) {
    std::fprintf(stderr, "interface_atlas: cannot write %s\n", outPath.c_str());
    return 1;
  }
  return 0;
}
