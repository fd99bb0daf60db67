// Text: a TrueType font baked once into the signed-distance atlas, then laid
// out at any size (the distance field scales cleanly) inside a rectangle with
// an alignment, optionally word-wrapped and outlined.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/maths.h"
#include "platform/ui.h"
#include "sdf_atlas.h"

namespace engine {

// One baked character. Sizes are in em (multiply by the font size in pixels).
struct Glyph {
  float advance = 0;
  // The quad about the pen position on the baseline, y up, padding included.
  float left = 0, bottom = 0, right = 0, top = 0;
  Vec4 uv{0, 0, 0, 0};
  AtlasRegion region;   // where uv points, in atlas pixels
  bool drawn = false;   // false for blanks such as the space
};

// A digest of a font file's bytes (64-bit FNV-1a): the same file gives the
// same glyphs, so glyphs baked earlier from it can stand in for a new bake.
uint64_t fontDigest(const std::vector<unsigned char>& data);
// Reads a whole font file; false when it cannot be read or is empty.
bool readFontFile(const std::string& path, std::vector<unsigned char>& data);

class Font {
 public:
  static constexpr float kBakeEmPixels = 48;

  // The font files to try: $JELLYRUN_FONT alone when it is set, otherwise an
  // installed program's own font (Application::installedDataDir()), then the
  // system's DejaVu Sans Bold, then DejaVu Sans.
  static std::vector<std::string> candidatePaths();

  // Loads the first candidate that works; on failure says which were tried.
  bool loadDefault(SdfAtlas& atlas, std::string& error);
  // The same over a list of its own.
  bool loadFirst(const std::vector<std::string>& paths, SdfAtlas& atlas, std::string& error);
  // Reads a TrueType file and bakes its glyphs into the atlas.
  bool load(const std::string& path, SdfAtlas& atlas, std::string& error);

  struct Metrics {
    float ascent = 0.8f, descent = -0.2f, lineHeight = 1.2f;
  };
  struct Entry {
    char32_t code;
    Glyph glyph;
  };
  // Takes glyphs baked earlier (sorted by code) from the font file `path`
  // with the given digest, instead of baking them.
  void adopt(std::string path, uint64_t digest, Metrics metrics, std::vector<Entry> glyphs);
  // Takes each glyph's texture coordinates again from its region (after
  // the atlas changed size).
  void placeIn(const SdfAtlas& atlas);
  const std::vector<Entry>& entries() const { return glyphs_; }
  Metrics metrics() const { return {ascent_, descent_, lineHeight_}; }
  uint64_t digest() const { return digest_; }

  bool loaded() const { return loaded_; }
  const std::string& path() const { return path_; }
  // The glyph of a character; characters the font lacks draw as '?'.
  const Glyph& glyph(char32_t code) const;
  bool has(char32_t code) const;
  float ascent() const { return ascent_; }     // em above the baseline
  float descent() const { return descent_; }   // em below the baseline (negative)
  float lineHeight() const { return lineHeight_; }

 private:
  bool bake(const std::vector<unsigned char>& data, SdfAtlas& atlas, std::string& error);

  std::vector<Entry> glyphs_;   // sorted by code
  Glyph blank_;
  bool loaded_ = false;
  std::string path_;
  uint64_t digest_ = 0;
  float ascent_ = 0.8f, descent_ = -0.2f, lineHeight_ = 1.2f;
};

// A glyph placed on the screen (or in a billboard's plane): corners in
// pixels, y up.
struct GlyphQuad {
  float x0, y0, x1, y1;
  Vec4 uv;
};

struct TextStyle {
  float fontPixels = 32;
  Rect rect;                  // the text block is aligned inside it
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;           // break lines at spaces to fit the rect width
};

// Lays out UTF-8 text; '\n' starts a new line. Reuses its scratch storage, so
// one layouter per renderer allocates nothing once warm.
class TextLayouter {
 public:
  // Appends the glyph quads of `text` to `out`.
  void layout(const Font& font, std::string_view text, const TextStyle& style,
              std::vector<GlyphQuad>& out);
  // Width of the widest line and height of the block, in pixels (no wrapping).
  Vec2 measure(const Font& font, std::string_view text, float fontPixels);

 private:
  struct Line {
    size_t begin, end;
    float width;
  };
  void breakLines(const Font& font, std::string_view text, float fontPixels, float maxWidth);
  std::vector<Line> lines_;
};

}  // namespace engine
