// The program-drawn icons: each one draws a shape inside its rect, tinted.
#include <cmath>

#include "gl_fixture.h"
#include "platform/gles/icons.h"

namespace desktop_test {
namespace {

using namespace engine;

// Every icon's shape lies inside its [-1, 1] square, leaving the cell's
// margin clear so the outline's falloff is never cut.
TEST(IconShapes, FillPartOfTheirSquareAndStayInsideIt) {
  for (std::string_view name : IconSet::names()) {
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

TEST(IconShapes, PairsThatMeanOppositesDiffer) {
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

TEST(IconShapes, UnknownNameHasNoShape) {
  EXPECT_GT(iconDistance("no_such_icon", {0, 0}), 1e6f);
  SdfAtlas atlas(512, 1024);
  IconSet icons;
  ASSERT_TRUE(icons.draw(atlas));
  EXPECT_EQ(icons.find("no_such_icon"), nullptr);
  EXPECT_NE(icons.find("star"), nullptr);
}

using IconDrawing = GlTest;

TEST_F(IconDrawing, EveryIconDrawsInsideItsRectInItsColourAndUnknownNamesDrawNothing) {
  RenderFrame frame = cameraFrame();
  std::vector<std::string> names(IconSet::names().begin(), IconSet::names().end());
  names.push_back("no_such_icon");
  constexpr int kCell = 90, kSize = 60, kColumns = 6;
  auto rectOf = [&](size_t i) {
    return Rect{15.0f + kCell * (i % kColumns), 900.0f - kCell * (i / kColumns + 1), kSize, kSize};
  };
  for (size_t i = 0; i < names.size(); ++i) {
    UiDraw d;
    d.kind = UiDraw::Kind::Image;
    d.rect = rectOf(i);
    d.texture = names[i];
    d.color = Color{1, 0.8f, 0, 1};
    frame.ui.push_back(d);
  }
  const Pixels p = render(frame);
  const Rgba fog = toRgba(frame.fogColor);
  for (size_t i = 0; i < names.size(); ++i) {
    const Rect r = rectOf(i);
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int drawn = p.countDiffering(x0, y0, x0 + kSize, y0 + kSize, fog);
    const int aroundIt = p.countDiffering(x0 - 12, y0 - 12, x0 + kSize + 12, y0 + kSize + 12, fog);
    if (names[i] == "no_such_icon") {
      EXPECT_EQ(aroundIt, 0);
      continue;
    }
    EXPECT_GT(drawn, kSize * kSize / 20) << names[i];
    EXPECT_LE(aroundIt - drawn, kSize / 2) << names[i] << " spills out of its rect";
  }
  // The tint: a filled part of the pause icon is the element's colour.
  const Rect pauseRect = rectOf(11);
  ASSERT_EQ(names[11], "pause");
  const Rgba bar = p.at(static_cast<int>(pauseRect.x + kSize * 0.325f),
                        static_cast<int>(pauseRect.y + kSize * 0.5f));
  EXPECT_NEAR(bar.r, 255, 3);
  EXPECT_NEAR(bar.g, 204, 3);
  EXPECT_NEAR(bar.b, 0, 3);
  EXPECT_EQ(renderer().lastDrawCalls(), 1);
}

}  // namespace
}  // namespace desktop_test
