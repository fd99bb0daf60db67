#include "screens/showcase_view.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace jelly {

void ShowcaseView::aim() {
  auto* camera = GetComponent<engine::Camera>();
  auto* rect = frame ? frame.GetComponent<engine::RectTransform>() : nullptr;
  if (!camera || !rect || !showcase) return;
  const float width = static_cast<float>(std::max(1, engine::Screen::width()));
  const float height = static_cast<float>(std::max(1, engine::Screen::height()));
  const engine::Rect r = rect->screenRect();
  const float tanHalf = std::tan(camera->verticalFieldOfView(width / height) * 0.5f * engine::kDegToRad);

  // The figure spans one cube below its origin to nine above, five cubes to
  // each side, and turning brings a side up to five cubes nearer.
  const float half = 5 * cubeSize;
  const engine::Vec3 centre = showcase.transform().position() + engine::Vec3(0, 4 * cubeSize, 0);
  // In normalised device units: the frame's half size (less a margin for the
  // perspective of the nearer corners) and its centre.
  constexpr float kMargin = 0.85f;
  const float halfHeight = kMargin * r.height / height, halfWidth = kMargin * r.width / width;
  const float centreY = 2 * (r.y + r.height / 2) / height - 1;
  const float centreX = 2 * (r.x + r.width / 2) / width - 1;
  // Far enough that the nearest face of the turning figure fits both ways.
  const float aspect = width / height;
  const float depth = half + std::max(half / (halfHeight * tanHalf), half / (halfWidth * tanHalf * aspect));
  const engine::Vec3 eye = centre - engine::Vec3(centreX * depth * tanHalf * aspect, centreY * depth * tanHalf, depth);
  transform().setPosition(eye);
}

}  // namespace jelly
