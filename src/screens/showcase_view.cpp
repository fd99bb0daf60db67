#include "screens/showcase_view.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace jelly {

// The figure's extent about its turning axis, from its cubes: their heights
// from the figure's origin and the farthest reach from the axis. Before the
// cubes are built, the whole 10-cube square: one cube below the origin to
// nine above, five to each side.
ShowcaseView::Extent ShowcaseView::extent() const {
  const engine::Transform figure = showcase.transform();
  const engine::Vec3 origin = figure.position();
  const engine::Quat turn = figure.rotation();
  Extent e{1e9f, -1e9f, 0};
  for (int i = 0; i < figure.childCount(); ++i) {
    // A cube's body is centred half a cube right of and below its corner.
    const engine::Vec3 centre =
        figure.GetChild(i).position() - origin + turn * engine::Vec3(0.5f * cubeSize, -0.5f * cubeSize, 0);
    e.low = std::min(e.low, centre.y - 0.5f * cubeSize);
    e.high = std::max(e.high, centre.y + 0.5f * cubeSize);
    // The cube's corner farthest from the axis, however it turns.
    e.reach = std::max(e.reach, std::hypot(centre.x, centre.z) + 0.71f * cubeSize);
  }
  if (e.high < e.low) return {-cubeSize, 9 * cubeSize, 5 * cubeSize};
  return e;
}

void ShowcaseView::aim() {
  auto* camera = GetComponent<engine::Camera>();
  auto* rect = frame ? frame.GetComponent<engine::RectTransform>() : nullptr;
  if (!camera || !rect || !showcase) return;
  const float width = static_cast<float>(std::max(1, engine::Screen::width()));
  const float height = static_cast<float>(std::max(1, engine::Screen::height()));
  const engine::Rect r = rect->screenRect();
  const float tanHalf = std::tan(camera->verticalFieldOfView(width / height) * 0.5f * engine::kDegToRad);

  // The figure as large as the frame takes it: its own cubes, turning, with
  // the nearest of them as near as its reach.
  const Extent e = extent();
  const float halfTall = (e.high - e.low) / 2;
  const engine::Vec3 centre = showcase.transform().position() + engine::Vec3(0, (e.low + e.high) / 2, 0);
  // In normalised device units: the frame's half size (less a margin for the
  // perspective of the nearer corners) and its centre.
  constexpr float kMargin = 0.85f;
  const float halfHeight = kMargin * r.height / height, halfWidth = kMargin * r.width / width;
  const float centreY = 2 * (r.y + r.height / 2) / height - 1;
  const float centreX = 2 * (r.x + r.width / 2) / width - 1;
  // Far enough that the nearest face of the turning figure fits both ways.
  const float aspect = width / height;
  const float depth = e.reach + std::max(halfTall / (halfHeight * tanHalf), e.reach / (halfWidth * tanHalf * aspect));
  const engine::Vec3 eye = centre - engine::Vec3(centreX * depth * tanHalf * aspect, centreY * depth * tanHalf, depth);
  transform().setPosition(eye);
}

}  // namespace jelly
