// The interface atlas the build made against one drawn now from the same
// font, and the renderer's choice between them (no window needed).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "content/icons.h"
#include "content/prebuilt_atlas.h"
#include "platform/gles/interface_atlas.h"

namespace desktop_test {
namespace {

using namespace engine;

class PrebuiltAtlas : public ::testing::Test {
 protected:
  void SetUp() override {
    jelly::registerIcons();
    packed_ = jelly::prebuiltInterfaceAtlas();
    ASSERT_FALSE(packed_.empty()) << "the build drew no interface atlas (it found no font)";
    std::string error;
    ASSERT_TRUE(unpackInterfaceAtlas(packed_, prebuilt_, error)) << error;
    ASSERT_TRUE(prebuilt_.font.loaded());
    buildFont_ = prebuilt_.font.path();
  }

  // A copy of the build's font with one byte more at its end: the same
  // glyphs to the font reader, another file to the digest.
  std::string anotherFontFile() {
    const std::string path = ::testing::TempDir() + "another_font.ttf";
    std::ifstream in(buildFont_, std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    out << in.rdbuf() << '\0';
    return path;
  }

  std::span<const uint8_t> packed_;
  InterfaceAtlas prebuilt_;
  std::string buildFont_;
};

TEST_F(PrebuiltAtlas, IsTheAtlasDrawnNowFromTheSameFont) {
  InterfaceAtlas now;
  std::string error;
  ASSERT_TRUE(drawInterfaceAtlas({{buildFont_}, true}, now, error)) << error;
  const std::vector<uint8_t> repacked = packInterfaceAtlas(now);
  EXPECT_TRUE(std::equal(packed_.begin(), packed_.end(), repacked.begin(), repacked.end()))
      << "the atlas compiled into the program is not the one its code draws: " << packed_.size()
      << " bytes against " << repacked.size();
  // What the interface reads of it: glyph and icon cells in texture space.
  for (char32_t c : {U'A', U'g', U'\u221E', U'?'}) {
    const Glyph& a = prebuilt_.font.glyph(c);
    const Glyph& b = now.font.glyph(c);
    EXPECT_EQ(a.uv, b.uv) << static_cast<unsigned>(c);
    EXPECT_EQ(a.advance, b.advance) << static_cast<unsigned>(c);
  }
  for (std::string_view name : jelly::iconNames()) {
    ASSERT_NE(now.icons.find(name), nullptr) << name;
    ASSERT_NE(prebuilt_.icons.find(name), nullptr) << name;
    EXPECT_EQ(*prebuilt_.icons.find(name), *now.icons.find(name)) << name;
  }
  // The texture is only as tall as its contents, in whole halvings of 4.
  EXPECT_LT(now.atlas.height(), InterfaceAtlas::kMostHeight);
  EXPECT_EQ(now.atlas.height() % 4, 0);
}

TEST_F(PrebuiltAtlas, IsOpenedWhenTheFontFileIsTheBuildsOrThereIsNone) {
  const std::string another = anotherFontFile();
  const std::string missing = "/nonexistent/font.ttf";
  using Origin = InterfaceAtlas::Origin;
  struct Case {
    const char* what;
    FontChoice fonts;
    Origin origin;
    std::string fontPath;   // empty: no font loaded
  } cases[] = {
      {"the build's font",                   {{buildFont_}, false},          Origin::Prebuilt, buildFont_},
      {"found after a missing one",          {{missing, buildFont_}, false}, Origin::Prebuilt, buildFont_},
      {"no font file at all",                {{missing}, false},             Origin::Prebuilt, buildFont_},
      {"another font file",                  {{another, buildFont_}, false}, Origin::DrawnNow, another},
      {"a named font that cannot be read",   {{missing}, true},              Origin::DrawnNow, ""},
  };
  for (const Case& c : cases) {
    InterfaceAtlas out;
    std::string error;
    ASSERT_TRUE(openInterfaceAtlas(packed_, c.fonts, out, error)) << c.what << ": " << error;
    EXPECT_EQ(out.origin, c.origin) << c.what;
    EXPECT_EQ(out.font.loaded() ? out.font.path() : "", c.fontPath) << c.what;
    if (c.fontPath.empty()) {
      EXPECT_NE(out.fontProblem.find(missing), std::string::npos) << c.what;
    }
    EXPECT_NE(out.icons.find("star"), nullptr) << c.what;
  }
  std::remove(another.c_str());
}

TEST_F(PrebuiltAtlas, OneThatDoesNotFitIsDrawnNow) {
  // Other icons than the registered ones.
  std::vector<IconSet::Entry> renamed = prebuilt_.icons.entries();
  renamed.front().name = "an_icon_nobody_registered";
  prebuilt_.icons.adopt(renamed);
  const std::vector<uint8_t> otherIcons = packInterfaceAtlas(prebuilt_);
  // Bytes that are no atlas: cut short anywhere, or with more after it.
  const std::vector<uint8_t> whole(packed_.begin(), packed_.end());
  std::vector<std::vector<uint8_t>> broken;
  for (size_t keep : {size_t{0}, size_t{7}, size_t{12}, whole.size() / 2, whole.size() - 1})
    broken.emplace_back(whole.begin(), whole.begin() + static_cast<long>(keep));
  broken.push_back(whole);
  broken.back().push_back(0);
  broken.push_back(whole);
  broken.back()[3] = 'X';   // another magic

  std::string error;
  for (const std::vector<uint8_t>& bytes : broken) {
    InterfaceAtlas out;
    EXPECT_FALSE(unpackInterfaceAtlas(bytes, out, error)) << bytes.size() << " bytes";
  }
  for (const std::vector<uint8_t>& bytes : {otherIcons, broken[1]}) {
    InterfaceAtlas out;
    ASSERT_TRUE(openInterfaceAtlas(bytes, {{buildFont_}, false}, out, error)) << error;
    EXPECT_EQ(out.origin, InterfaceAtlas::Origin::DrawnNow);
    EXPECT_TRUE(out.font.loaded());
    EXPECT_NE(out.icons.find("star"), nullptr);
  }
}

// Cropped below its last block, the atlas keeps every block's texels and a
// height two halvings divide.
TEST(AtlasCrop, KeepsTheBlocksInAHeightOfWholeHalvings) {
  struct Case {
    int blockHeight, croppedHeight;   // one 10-texel-wide block; the gutters take 2 + 2
  } cases[] = {{5, 12}, {8, 12}, {9, 16}, {60, 64}};
  for (const Case& c : cases) {
    SdfAtlas atlas(64, 256);
    AtlasRegion block;
    ASSERT_TRUE(atlas.allocate(10, c.blockHeight, block));
    atlas.set(block, 9, c.blockHeight - 1, 200);
    atlas.cropToUsed();
    EXPECT_EQ(atlas.height(), c.croppedHeight) << c.blockHeight;
    EXPECT_EQ(atlas.pixels().size(), static_cast<size_t>(64 * c.croppedHeight));
    EXPECT_EQ(atlas.at(block.x + 9, block.y + c.blockHeight - 1), 200) << c.blockHeight;
  }
}

TEST(AtlasMipLevels, EachTexelIsTheRoundedMeanOfFour) {
  const std::vector<uint8_t> texels = {
      0,   255, 10, 11,  //
      255, 0,   12, 13,  //
      1,   1,   200, 200,  //
      1,   2,   200, 201,  //
  };
  EXPECT_EQ(halveTexels(texels, 4, 4), (std::vector<uint8_t>{128, 12, 1, 200}));
}

}  // namespace
}  // namespace desktop_test
