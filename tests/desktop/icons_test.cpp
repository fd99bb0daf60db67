// The program-drawn icons: each one draws a shape inside its rect, tinted.
#include <cmath>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "content/icons.h"
#include "platform/gles/icons.h"

namespace desktop_test {
namespace {

using namespace engine;

TEST(IconAtlas, HoldsTheRegisteredIconsOnly) {
  jelly::registerIcons();
  SdfAtlas atlas(512, 1024);
  IconSet icons;
  ASSERT_TRUE(icons.draw(atlas));
  EXPECT_EQ(icons.find("no_such_icon"), nullptr);
  EXPECT_NE(icons.find("star"), nullptr);
}

using IconDrawing = GlTest;

TEST_F(IconDrawing, EveryIconDrawsInsideItsRectInItsColourAndUnknownNamesDrawNothing) {
  RenderFrame frame = cameraFrame();
  std::vector<std::string> names(jelly::iconNames().begin(), jelly::iconNames().end());
  // Goes last, so the indices of the real icons stay as registered.
  names.push_back("no_such_icon");
  constexpr int kCell = 90, kSize = 60, kColumns = 6;
  // Fills rows from the top, six cells of 90 across the 540 pixels. Icon 11 is in column 5 of row
  // 1, so its rect starts at (465, 720).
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
    // Rects lie 30 pixels apart, so a margin of 12 never reaches a neighbour's icon.
    const int aroundIt = p.countDiffering(x0 - 12, y0 - 12, x0 + kSize + 12, y0 + kSize + 12, fog);
    if (names[i] == "no_such_icon") {
      EXPECT_EQ(aroundIt, 0);
      continue;
    }
    // At least a twentieth of the 3600 pixels must be drawn, so more than 180.
    EXPECT_GT(drawn, kSize * kSize / 20) << names[i];
    // The difference is what was drawn in the margin alone; up to 30 pixels are allowed there.
    EXPECT_LE(aroundIt - drawn, kSize / 2) << names[i] << " spills out of its rect";
  }
  // The tint: a filled part of the pause icon is the element's colour.
  const Rect pauseRect = rectOf(11);
  // The index is fixed by hand, so this stops the test if the order of the icons changes.
  ASSERT_EQ(names[11], "pause");
  // This is pixel (484, 750), left of the icon's middle at half its height.
  const Rgba bar = p.at(static_cast<int>(pauseRect.x + kSize * 0.325f),
                        static_cast<int>(pauseRect.y + kSize * 0.5f));
  EXPECT_NEAR(bar.r, 255, 3);
  EXPECT_NEAR(bar.g, 204, 3);
  EXPECT_NEAR(bar.b, 0, 3);
  // All the icons together, from the single render above, must take one draw call.
  EXPECT_EQ(renderer().lastDrawCalls(), 1);
}

}  // namespace
}  // namespace desktop_test
