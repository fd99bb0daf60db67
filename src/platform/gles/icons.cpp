/*
 * Samples each registered icon's distance function into its own square atlas cell and finds cells
 * again by name. placeIn has to run after the atlas changes size, because the stored texture
 * coordinates were taken from the atlas as it was.
 */
#include "icons.h"

#include "platform/icon_registry.h"

namespace engine {

bool IconSet::draw(SdfAtlas& atlas) {
  icons_.clear();
  constexpr float kSpan = 2 + 2 * kMargin;              // units across a cell
  constexpr float kPixelsPerUnit = kCellPixels / kSpan;
  for (const IconDefinition& icon : registeredIcons()) {
    AtlasRegion cell;
    if (!atlas.allocate(kCellPixels, kCellPixels, cell)) return false;
    for (int y = 0; y < kCellPixels; ++y) {
      for (int x = 0; x < kCellPixels; ++x) {
        // Samples at pixel centres, with y pointing up. 96 pixels over 2.4 units make 40 pixels a
        // unit, so pixel (0, 0) samples (-1.1875, 1.1875).
        const Vec2 p{(x + 0.5f) / kPixelsPerUnit - kSpan / 2, kSpan / 2 - (y + 0.5f) / kPixelsPerUnit};
        atlas.set(cell, x, y, encodeSignedDistance(icon.distance(p) * kPixelsPerUnit));
      }
    }
    icons_.push_back({icon.name, cell, atlas.uv(cell)});
  }
  return true;
}

void IconSet::placeIn(const SdfAtlas& atlas) {
  for (Entry& e : icons_) e.uv = atlas.uv(e.region);
}

bool IconSet::matchesRegistered() const {
  const std::vector<IconDefinition>& registered = registeredIcons();
  if (registered.size() != icons_.size()) return false;
  for (size_t i = 0; i < icons_.size(); ++i)
    if (registered[i].name != icons_[i].name) return false;
  return true;
}

const Vec4* IconSet::find(std::string_view name) const {
  for (const Entry& e : icons_)
    if (e.name == name) return &e.uv;
  return nullptr;
}

}  // namespace engine
