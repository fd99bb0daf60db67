// The game's icons: shapes that fit their square and tell opposites apart,
// and the stand-alone drawing that build-time programs use.
#include <cmath>

#include <gtest/gtest.h>

#include "content/icons.h"
#include "platform/icon_registry.h"

namespace content_test {
namespace {

using namespace jelly;
using engine::iconDistance;

class IconShapes : public ::testing::Test {
 protected:
  void SetUp() override { registerIcons(); }
};

// Every icon's shape lies inside its [-1, 1] square, leaving the cell's
// margin clear so the outline's falloff is never cut.
TEST_F(IconShapes, FillPartOfTheirSquareAndStayInsideIt) {
  for (std::string_view name : iconNames()) {
    int inside = 0, total = 0, outsideSquare = 0;
    for (float y = -1.2f; y <= 1.2f; y += 0.02f)
      for (float x = -1.2f; x <= 1.2f; x += 0.02f) {
        const bool in = iconDistance(name, {x, y}) < 0;
        const bool square = std::abs(x) <= 1 && std::abs(y) <= 1;
        if (square) ++total, inside += in;
        if (!square && in) ++outsideSquare;
      }
    EXPECT_GT(inside, total / 20) << name;
    EXPECT_LT(inside, total * 9 / 10) << name;
    EXPECT_EQ(outsideSquare, 0) << name;
  }
}

TEST_F(IconShapes, PairsThatMeanOppositesDiffer) {
  const std::pair<std::string_view, std::string_view> pairs[] = {
      {"music_on", "music_off"},   {"sound_on", "sound_off"},   {"swipe_left", "swipe_right"},
      {"swipe_up", "swipe_down"},  {"speed_up", "speed_down"},
  };
  for (const auto& [a, b] : pairs) {
    int differing = 0;
    for (float y = -1; y <= 1; y += 0.05f)
      for (float x = -1; x <= 1; x += 0.05f)
        differing += (iconDistance(a, {x, y}) < 0) != (iconDistance(b, {x, y}) < 0);
    EXPECT_GT(differing, 40) << a << " vs " << b;
  }
}

TEST_F(IconShapes, EveryNameIsRegisteredAndUnknownNamesHaveNoShape) {
  for (std::string_view name : iconNames()) EXPECT_LT(iconDistance(name, {2, 2}), 1e6f) << name;
  EXPECT_GT(iconDistance("no_such_icon", {0, 0}), 1e6f);
}

// A picture of one icon: its colour where the shape is, clear where it is
// not, the rows top first (the arrow of swipe_up points to the top).
TEST(IconPicture, DrawsTheShapeInItsColourOnTransparent) {
  constexpr int kSize = 64;
  const std::vector<uint8_t> px = drawIcon("swipe_up", kSize, {1, 0.5f, 0, 1});
  ASSERT_EQ(px.size(), size_t(kSize) * kSize * 4);
  auto alpha = [&](int x, int y) { return px[(size_t(y) * kSize + x) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0) << "a corner is outside every icon";
  const size_t centre = (size_t(kSize / 2) * kSize + kSize / 2) * 4;
  EXPECT_EQ(px[centre + 0], 255);
  EXPECT_EQ(px[centre + 1], 128);
  EXPECT_EQ(px[centre + 2], 0);
  EXPECT_EQ(px[centre + 3], 255) << "the arrow's shaft crosses the centre";
  int top = 0, bottom = 0;
  for (int y = 0; y < kSize / 2; ++y)
    for (int x = 0; x < kSize; ++x) top += alpha(x, y) > 128, bottom += alpha(x, kSize - 1 - y) > 128;
  EXPECT_GT(top, bottom) << "the arrowhead is at the top";
  int partial = 0;
  for (size_t i = 3; i < px.size(); i += 4) partial += px[i] > 0 && px[i] < 255;
  EXPECT_GT(partial, kSize) << "the edge is antialiased";
}

TEST(IconPicture, UnknownNamesAndEmptySizesGiveNoPicture) {
  EXPECT_TRUE(drawIcon("no_such_icon", 64).empty());
  EXPECT_TRUE(drawIcon("star", 0).empty());
  EXPECT_EQ(drawIcon("star", 1).size(), 4u);
}

}  // namespace
}  // namespace content_test
