// Icons the game registers by name, each a shape given by its signed
// distance (negative inside) over the square [-1, 1] both ways, y up. The
// renderer draws every registered icon into its atlas when it opens; an
// interface image names the icon it shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/maths.h"

namespace engine {

using IconShape = std::function<float(Vec2)>;

struct IconDefinition {
  std::string name;
  IconShape distance;
};

// Registers an icon under its name (again with the same name: the new shape
// counts). Register before the renderer opens.
void registerIcon(std::string name, IconShape distance);
// The registered icons, in the order of their first registration.
const std::vector<IconDefinition>& registeredIcons();
// The signed distance of a registered icon's shape at p; a very large value
// for a name that is not registered.
float iconDistance(std::string_view name, Vec2 p);

// Draws a shape alone into size x size RGBA pixels, top row first: `color`
// inside, transparent outside, the edge antialiased over one pixel. The
// square [-1, 1] fills the picture. Empty for a size below 1.
std::vector<uint8_t> rasterizeIcon(const IconShape& distance, int size, Color color);

}  // namespace engine
