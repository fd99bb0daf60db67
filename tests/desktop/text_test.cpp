// Text: UTF-8 decoding, the font and its layout (no window needed).
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/default_font.h"
#include "skip_or_fail.h"
#include "platform/gles/text.h"
#include "platform/gles/utf8.h"

namespace desktop_test {
namespace {

using namespace engine;

// The table mixes valid sequences of one to four bytes with malformed ones, each bad byte there
// costing one U+FFFD. After the bad lead in "\xE2x" the x still decodes as itself, so a broken
// sequence must not swallow the byte that follows it.
TEST(Utf8, DecodesCodePointsAndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  } cases[] = {
      {"Hi!",                      U"Hi!"},
      {"it\xE2\x80\x99s",          U"it\u2019s"},
      {"\xE2\x88\x9E",             U"\u221E"},
      {"20\xC2\xB0",               U"20\u00B0"},
      {"\xF0\x9F\x98\x80",         U"\U0001F600"},
      {"a\xFF" "b",                U"a\uFFFDb"},        // not a lead byte
      {"\xE2\x88",                 U"\uFFFD\uFFFD"},    // cut short
      {"\xC0\xAF",                 U"\uFFFD\uFFFD"},    // overlong '/'
      {"\xED\xA0\x80",             U"\uFFFD\uFFFD\uFFFD"},   // a surrogate
      {"\xE2x",                    U"\uFFFDx"},         // continuation missing
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    // The loop has no increment of its own: decodeUtf8 moves `at` past what it consumed. It has to
    // advance on malformed input too, or this would never end.
    for (size_t at = 0; at < c.text.size();) decoded += decodeUtf8(c.text, at);
    EXPECT_EQ(decoded, c.expected) << c.text;
  }
}

TEST(FontLoading, AMissingFontIsAnErrorThatNamesIt) {
  setenv("JELLYRUN_FONT", "/nonexistent/font.ttf", 1);
  SdfAtlas atlas(256, 256);
  Font font;
  std::string error;
  EXPECT_FALSE(font.loadDefault(atlas, error));
  // Cleared before the checks, so the bad path does not outlive this test and reach a later
  // default-font load in the same process.
  unsetenv("JELLYRUN_FONT");
  EXPECT_FALSE(font.loaded());
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
  // Laying out text without a font gives nothing and does not fail.
  std::vector<GlyphQuad> quads;
  TextLayouter().layout(font, "text", {}, quads);
  EXPECT_TRUE(quads.empty());
}

TEST(FontLoading, AFileThatIsNotAFontIsAnError) {
  const std::string path = ::testing::TempDir() + "not_a_font.ttf";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("this is not a TrueType font at all, only some text", f);
  std::fclose(f);
  SdfAtlas atlas(256, 256);
  Font font;
  std::string error;
  EXPECT_FALSE(font.load(path, atlas, error));
  std::remove(path.c_str());
  EXPECT_NE(error.find(path), std::string::npos) << error;
}

// Lays out text with the shared default font and reduces the quads to one bounding box, which the
// tests compare with the target rect. SetUp requires the font to be loaded, so the test bodies use
// it without checking.
class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!font().loaded()) SKIP_OR_FAIL(Tool, "no system font: " + enginetest::defaultFont().problem);
  }

  struct Box {
    // Starts inside out, so the first quad replaces all four bounds. With no quads it stays that
    // way, x0 at 1e9 and x1 at -1e9.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  };
  // The bounds of the laid-out quads (the distance-field padding included).
  Box layout(std::string_view text, const TextStyle& style, size_t* count = nullptr) {
    std::vector<GlyphQuad> quads;
    layouter_.layout(font(), text, style, quads);
    Box b;
    for (const GlyphQuad& q : quads)
      b = {std::min(b.x0, q.x0), std::min(b.y0, q.y0), std::max(b.x1, q.x1), std::max(b.y1, q.y1)};
    if (count) *count = quads.size();
    return b;
  }

  static const engine::Font& font() { return enginetest::defaultFont().font; }
  TextLayouter layouter_;
};

// The fallback is checked by address: glyph() must return the very same glyph object for the
// missing character as for '?', not merely one that looks alike.
TEST_F(Layout, TheFontHasTheGameCharacters) {
  for (char32_t c : {U'\u221E', U'\u2019', U'\u00B0', U'A', U'z', U'0', U'+'})
    EXPECT_TRUE(font().has(c)) << static_cast<unsigned>(c);
  // A character it lacks draws as '?'.
  EXPECT_EQ(&font().glyph(U'\u4E2D'), &font().glyph(U'?'));
}

TEST_F(Layout, WidthGrowsWithTheTextAndTheSize) {
  const float one = layouter_.measure(font(), "Score", 32).x;
  EXPECT_GT(one, 32);
  EXPECT_NEAR(layouter_.measure(font(), "Score", 64).x, 2 * one, 0.01f * one);
  EXPECT_GT(layouter_.measure(font(), "Score 100", 32).x, one);
  // A newline adds height but no width: the block is as wide as its widest line. lineHeight() is a
  // fraction of the text size, hence the multiplication by 32.
  const Vec2 twoLines = layouter_.measure(font(), "Score\nScore", 32);
  EXPECT_NEAR(twoLines.x, one, 0.01f);
  EXPECT_NEAR(twoLines.y, 2 * font().lineHeight() * 32, 0.01f);
}

// The block of text sits in the rect by the alignment, with the padding of
// the distance field (a fraction of the size) around the ink.
TEST_F(Layout, AlignmentPlacesTheBlockInsideTheRect) {
  // Spans x 100 to 500 and y 200 to 500, so its centre is (300, 350). The offset origin and
  // unequal sides expose a layout that ignores the position or swaps the axes.
  const Rect r{100, 200, 400, 300};
  const float px = 40, slack = px * 0.25f;
  struct Case {
    TextAnchor anchor;
    int column, row;   // 0 left/upper, 1 centre/middle, 2 right/lower
  } cases[] = {
      {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0},
      {TextAnchor::UpperRight, 2, 0},  {TextAnchor::MiddleLeft, 0, 1},
      {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
      {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2},
      {TextAnchor::LowerRight, 2, 2},
  };
  for (const Case& c : cases) {
    const Box b = layout("Tap 42", {px, r, c.anchor, true});
    const float midX = (b.x0 + b.x1) / 2, midY = (b.y0 + b.y1) / 2;
    // Each entry measures a different edge of the box, and the case's column picks the one its
    // anchor fixes. UpperLeft, for example, needs x0 within 10 of 100.
    const float columnError[3] = {b.x0 - r.x, midX - (r.x + r.width / 2), b.x1 - (r.x + r.width)};
    // Y grows upwards, so the upper row compares the top edge y1 with 500 and the lower row
    // compares y0 with 200.
    const float rowError[3] = {b.y1 - (r.y + r.height), midY - (r.y + r.height / 2), b.y0 - r.y};
    EXPECT_NEAR(columnError[c.column], 0, slack) << static_cast<int>(c.anchor);
    EXPECT_NEAR(rowError[c.row], 0, slack) << static_cast<int>(c.anchor);
  }
}

TEST_F(Layout, LongLinesWrapAtSpacesToFitTheRect) {
  // Six words of one letter shape, two to a line at this width.
  const Rect narrow{0, 0, 160, 400};
  const std::string text = "ooo ooo ooo ooo ooo ooo";
  const float px = 30;
  const float twoWords = layouter_.measure(font(), "ooo ooo", px).x;
  // Glyph widths depend on the font found, so these two checks first establish that exactly two
  // words fit in 160. Otherwise the three-line expectation below would mean nothing.
  ASSERT_LT(twoWords, narrow.width);
  ASSERT_GT(layouter_.measure(font(), "ooo ooo ooo", px).x, narrow.width);
  size_t glyphs = 0;
  const Box wrapped = layout(text, {px, narrow, TextAnchor::UpperLeft, true}, &glyphs);
  const Box single = layout(text, {px, narrow, TextAnchor::UpperLeft, false});
  EXPECT_LE(wrapped.x1, twoWords + px * 0.25f);
  EXPECT_GT(single.x1, narrow.width * 1.5f);
  // Both blocks hang from the same top edge, so the bottom of three lines lies two line heights
  // below the bottom of one.
  EXPECT_NEAR(single.y0 - wrapped.y0, 2 * font().lineHeight() * px, 0.5f) << "three lines";
  // Six words of three letters make 18; spaces produce no quad.
  EXPECT_EQ(glyphs, 18u) << "every visible character is drawn once";
}

}  // namespace
}  // namespace desktop_test
