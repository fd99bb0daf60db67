/*
 * Keeps the icons in one process-wide table searched linearly by name, and samples distance
 * functions into antialiased pixels.
 */
#include "platform/icon_registry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
std::vector<IconDefinition>& iconTable() {
  // Never deleted, so the table works during static initialisation and is still there while other
  // statics are destroyed.
  static auto* icons = new std::vector<IconDefinition>;
  return *icons;
}

uint8_t channel(float value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}
}  // namespace

void registerIcon(std::string name, IconShape distance) {
  for (IconDefinition& existing : iconTable())
    if (existing.name == name) {
      // Replaced in place, so the icon keeps its position in the order.
      existing.distance = std::move(distance);
      return;
    }
  iconTable().push_back({std::move(name), std::move(distance)});
}

const std::vector<IconDefinition>& registeredIcons() { return iconTable(); }

float iconDistance(std::string_view name, Vec2 p) {
  for (const IconDefinition& icon : iconTable())
    if (icon.name == name) return icon.distance(p);
  return std::numeric_limits<float>::max();
}

std::vector<uint8_t> rasterizeIcon(const IconShape& distance, int size, Color color) {
  if (size < 1 || !distance) return {};
  // Widened before multiplying, so a large size does not overflow int.
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  const float unitsPerPixel = 2.0f / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples pixel centres and flips y for the top row: at size 4, the first pixel is (-0.75,
      // 0.75).
      const Vec2 p{(x + 0.5f) * unitsPerPixel - 1, 1 - (y + 0.5f) * unitsPerPixel};
      // Coverage from the distance in pixels: half covered on the outline.
      const float coverage = std::clamp(0.5f - distance(p) / unitsPerPixel, 0.0f, 1.0f);
      uint8_t* px = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      px[0] = channel(color.r);
      px[1] = channel(color.g);
      px[2] = channel(color.b);
      px[3] = channel(color.a * coverage);
    }
  }
  return rgba;
}

}  // namespace engine
