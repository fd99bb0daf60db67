/*
 * Turns the outlines in a TrueType file into distance-field glyphs packed in an atlas, then turns
 * UTF-8 strings into textured quads. A font is filled either by baking a file or by adopting
 * glyphs baked before, and both routes must leave the glyph table sorted by code for the binary
 * searches. The layouter first splits a string into byte ranges with their widths, then decodes
 * those ranges again to place the quads. Glyph sizes are stored in em, so one bake serves every
 * font size.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "text.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/scene_manager.h"
#include "utf8.h"

namespace engine {

namespace {

// Printable ASCII plus the few other characters the game's texts use.
constexpr char32_t kExtraCharacters[] = {
    0x00B0,   // ° degree
    0x00D7,   // × multiplication
    0x2019,   // ’ apostrophe
    0x2026,   // … ellipsis
    0x221E,   // ∞ infinity
};

// False means only that the atlas had no room. A character without an outline is a success with
// `drawn` left false.
bool bakeGlyph(const stbtt_fontinfo& info, float scale, char32_t code, SdfAtlas& atlas,
               Glyph& glyph) {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&info, static_cast<int>(code), &advance, &bearing);
  // Font units times `scale` are pixels at the bake size, and the division makes them em: 1024
  // units of a 2048-unit em are 24 pixels, so 0.5.
  glyph.advance = advance * scale / Font::kBakeEmPixels;
  int width = 0, height = 0, xoff = 0, yoff = 0;
  unsigned char* field = stbtt_GetCodepointSDF(
      &info, scale, static_cast<int>(code), SdfAtlas::kPaddingPixels, SdfAtlas::kEdgeValue,
      SdfAtlas::kValuePerPixel, &width, &height, &xoff, &yoff);
  if (field == nullptr) return true;   // a blank: advance only
  AtlasRegion region;
  const bool placed = atlas.allocate(width, height, region);
  if (placed) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) atlas.set(region, x, y, field[y * width + x]);
    const float em = Font::kBakeEmPixels;
    glyph.left = xoff / em;
    glyph.right = (xoff + width) / em;
    // stb measures offsets with y down, so the signs flip: yoff -36 and height 48 give top 0.75
    // and bottom -0.25.
    glyph.top = -yoff / em;
    glyph.bottom = -(yoff + height) / em;
    glyph.uv = atlas.uv(region);
    glyph.region = region;
    glyph.drawn = true;
  }
  // stb allocated the field, so it is freed even when the atlas refused it.
  stbtt_FreeSDF(field, nullptr);
  return placed;
}

}  // namespace

std::vector<std::string> Font::candidatePaths() {
  // An empty variable counts as unset. A chosen file stands alone, so a bad path is reported
  // instead of being hidden by a fallback.
  if (const char* chosen = std::getenv("JELLYRUN_FONT"); chosen != nullptr && *chosen != '\0')
    return {chosen};
  std::vector<std::string> paths;
  // An installed program's own font (a link to the system's DejaVu font in the
  // packages) comes first, so the install decides which file is read.
  if (const std::string& data = Application::installedDataDir(); !data.empty())
    paths.push_back(data + "/fonts/DejaVuSans-Bold.ttf");
  paths.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  paths.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  return paths;
}

bool Font::loadDefault(SdfAtlas& atlas, std::string& error) {
  return loadFirst(candidatePaths(), atlas, error);
}

bool Font::loadFirst(const std::vector<std::string>& paths, SdfAtlas& atlas, std::string& error) {
  std::string tried;
  for (const std::string& path : paths) {
    std::string why;
    if (load(path, atlas, why)) return true;
    tried += (tried.empty() ? "" : "; ") + why;
  }
  error = "no usable font, text is not drawn (" + tried + ")";
  return false;
}

bool Font::load(const std::string& path, SdfAtlas& atlas, std::string& error) {
  std::vector<unsigned char> data;
  if (!readFontFile(path, data)) {
    error = "cannot read font file " + path;
    return false;
  }
  if (!bake(data, atlas, error)) {
    error = path + ": " + error;
    return false;
  }
  // Set only after the bake succeeded, so a failed first load leaves loaded() false and layout()
  // draws nothing.
  path_ = path;
  digest_ = fontDigest(data);
  loaded_ = true;
  return true;
}

// The glyphs are neither sorted nor checked here; entries out of order would make lookups miss
// characters.
void Font::adopt(std::string path, uint64_t digest, Metrics metrics, std::vector<Entry> glyphs) {
  path_ = std::move(path);
  digest_ = digest;
  ascent_ = metrics.ascent, descent_ = metrics.descent, lineHeight_ = metrics.lineHeight;
  glyphs_ = std::move(glyphs);
  loaded_ = true;
}

// Blanks are skipped because they never received a region.
void Font::placeIn(const SdfAtlas& atlas) {
  for (Entry& e : glyphs_)
    if (e.glyph.drawn) e.glyph.uv = atlas.uv(e.glyph.region);
}

bool readFontFile(const std::string& path, std::vector<unsigned char>& data) {
  // Opened at the end so that tellg() gives the size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  // Also catches the -1 of a failed tellg().
  if (size <= 0) return false;
  data.resize(static_cast<size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(data.data()), size));
}

// The product wraps modulo 2^64, as the hash expects. The order of xor and multiplication matters:
// swapping them changes every digest.
uint64_t fontDigest(const std::vector<unsigned char>& data) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char byte : data) hash = (hash ^ byte) * 0x100000001b3ull;
  return hash;
}

bool Font::bake(const std::vector<unsigned char>& data, SdfAtlas& atlas, std::string& error) {
  stbtt_fontinfo info;
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
    error = "not a TrueType font";
    return false;
  }
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeEmPixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float toEm = scale / kBakeEmPixels;
  ascent_ = ascent * toEm;
  descent_ = descent * toEm;
  // The descent is negative, so subtracting it adds height: 0.9, -0.25 and a gap of 0.05 give 1.2
  // em.
  lineHeight_ = (ascent - descent + gap) * toEm;

  // Listed in ascending order, ASCII first and then the extras, so the glyph table comes out
  // sorted without a sort. A new extra character must keep that order.
  std::vector<char32_t> codes;
  for (char32_t c = 32; c <= 126; ++c) codes.push_back(c);
  codes.insert(codes.end(), std::begin(kExtraCharacters), std::end(kExtraCharacters));
  glyphs_.clear();
  for (char32_t code : codes) {
    // Index 0 is the font's missing-glyph box; skipping it lets glyph() fall back to '?'. The
    // space is kept regardless, for its advance.
    if (code != ' ' && stbtt_FindGlyphIndex(&info, static_cast<int>(code)) == 0) continue;
    Entry entry{code, {}};
    if (!bakeGlyph(info, scale, code, atlas, entry.glyph)) {
      error = "the glyph atlas is full";
      glyphs_.clear();
      return false;
    }
    glyphs_.push_back(entry);
  }
  return true;
}

bool Font::has(char32_t code) const {
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), code,
                             [](const Entry& e, char32_t c) { return e.code < c; });
  return it != glyphs_.end() && it->code == code;
}

// Tries the character, then '?', then an empty glyph with no advance, so there is always something
// to return. The reference points into this font and does not outlive a refill of the table.
const Glyph& Font::glyph(char32_t code) const {
  auto find = [this](char32_t c) -> const Glyph* {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), c,
                               [](const Entry& e, char32_t x) { return e.code < x; });
    return it != glyphs_.end() && it->code == c ? &it->glyph : nullptr;
  };
  if (const Glyph* g = find(code)) return *g;
  if (const Glyph* g = find('?')) return *g;
  return blank_;
}

// --- layout -------------------------------------------------------------------

void TextLayouter::breakLines(const Font& font, std::string_view text, float px,
                              float maxWidth) {
  lines_.clear();
  size_t lineStart = 0;
  float width = 0;
  bool haveBreak = false;
  size_t breakAt = 0;          // byte of the last space on the line
  float widthAfterBreak = 0;   // line width up to and including that space
  for (size_t at = 0; at < text.size();) {
    const size_t here = at;
    const char32_t code = decodeUtf8(text, at);
    // The newline belongs to neither line. One at the very end still leaves an empty last line.
    if (code == '\n') {
      lines_.push_back({lineStart, here, 0});
      lineStart = at, width = 0, haveBreak = false;
      continue;
    }
    const float advance = font.glyph(code).advance * px;
    // A space never causes a break, and a word with no space before it on its line overflows
    // rather than being split. With 10-pixel advances and a maximum of 50, "aa bbb" breaks at the
    // third b, where 50 + 10 exceeds 50.
    if (maxWidth > 0 && code != ' ' && haveBreak && width + advance > maxWidth) {
      lines_.push_back({lineStart, breakAt, 0});
      // The space is a single byte, so + 1 skips it. The letters already read move to the new line
      // with their width: 50 - 30 leaves 20 in that example.
      lineStart = breakAt + 1;
      width -= widthAfterBreak;
      haveBreak = false;
    }
    width += advance;
    if (code == ' ') {
      haveBreak = true, breakAt = here, widthAfterBreak = width;
    }
  }
  // Runs for empty text too, so there is always at least one line.
  lines_.push_back({lineStart, text.size(), 0});

  // Alignment uses the inked width: trailing spaces do not push a line off centre.
  for (Line& line : lines_) {
    float w = 0, inked = 0;
    for (size_t at = line.begin; at < line.end;) {
      const char32_t code = decodeUtf8(text, at);
      w += font.glyph(code).advance * px;
      if (code != ' ') inked = w;
    }
    line.width = inked;
  }
}

// Overwrites the same line list that layout() uses. Empty text measures zero wide and one line
// high.
Vec2 TextLayouter::measure(const Font& font, std::string_view text, float px) {
  breakLines(font, text, px, 0);
  float widest = 0;
  for (const Line& line : lines_) widest = std::max(widest, line.width);
  return {widest, static_cast<float>(lines_.size()) * font.lineHeight() * px};
}

void TextLayouter::layout(const Font& font, std::string_view text, const TextStyle& style,
                          std::vector<GlyphQuad>& out) {
  if (!font.loaded() || text.empty()) return;
  const float px = style.fontPixels;
  const Rect& r = style.rect;
  breakLines(font, text, px, style.wrap ? r.width : 0);

  const float lineHeight = font.lineHeight() * px;
  const float blockHeight = static_cast<float>(lines_.size()) * lineHeight;
  // The anchor's value is read as a cell of a three by three grid: 5 gives column 2 and row 1, the
  // middle right.
  const int column = static_cast<int>(style.alignment) % 3;   // left, centre, right
  const int row = static_cast<int>(style.alignment) / 3;      // upper, middle, lower
  // With y up, the block hangs down from `top`: a block of 40 centred in a rectangle from 0 to 100
  // starts at 70 and ends at 30.
  const float top = row == 0   ? r.y + r.height
                    : row == 1 ? r.y + (r.height + blockHeight) * 0.5f
                               : r.y + blockHeight;
  // The first baseline sits one ascent below the top; the gap of the line
  // spacing is shared above and below each line.
  float baseline = top - (lineHeight - (font.ascent() - font.descent()) * px) * 0.5f -
                   font.ascent() * px;
  for (const Line& line : lines_) {
    // A line wider than the rectangle gets a negative offset when centred and sticks out equally
    // on both sides.
    float pen = column == 0   ? r.x
                : column == 1 ? r.x + (r.width - line.width) * 0.5f
                              : r.x + r.width - line.width;
    for (size_t at = line.begin; at < line.end;) {
      const Glyph& g = font.glyph(decodeUtf8(text, at));
      if (g.drawn)
        out.push_back({pen + g.left * px, baseline + g.bottom * px, pen + g.right * px,
                       baseline + g.top * px, g.uv});
      pen += g.advance * px;
    }
    baseline -= lineHeight;
  }
}

}  // namespace engine
