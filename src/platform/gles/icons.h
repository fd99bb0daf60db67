// The registered icons (platform/icon_registry.h), drawn into the
// signed-distance atlas: white shapes on transparent that the interface
// tints with each element's colour.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/maths.h"
#include "sdf_atlas.h"

namespace engine {

class IconSet {
 public:
  // An icon's shape spans [-1, 1] both ways; its atlas cell adds a margin of
  // kMargin on each side so the outline's falloff is not cut off.
  static constexpr int kCellPixels = 96;
  static constexpr float kMargin = 0.2f;

  // Draws every registered icon into the atlas; false when the atlas is full.
  bool draw(SdfAtlas& atlas);
  // The atlas cell of a named icon, or null for a name that is not an icon.
  const Vec4* find(std::string_view name) const;

  struct Entry {
    std::string name;
    AtlasRegion region;
    Vec4 uv;
  };
  // Takes icons drawn earlier instead of drawing them.
  void adopt(std::vector<Entry> icons) { icons_ = std::move(icons); }
  // Takes each cell's texture coordinates again from its region.
  void placeIn(const SdfAtlas& atlas);
  // True when these are the registered icons, by name and in order.
  bool matchesRegistered() const;
  const std::vector<Entry>& entries() const { return icons_; }

 private:
  std::vector<Entry> icons_;
};

}  // namespace engine
