// The game's interface icons ("music_on", "swipe_left", "star", the keys and
// the gamepad's d-pad the hints show, ...), drawn by the program from
// signed-distance shapes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/maths.h"

namespace jelly {

// Hands every icon to the engine by name (platform/icon_registry.h).
void registerIcons();
// The icons' names, in the order they are registered.
const std::vector<std::string_view>& iconNames();
// One icon drawn on its own, outside the running game: size x size RGBA
// pixels, top row first, the icon in `color` on transparent, its [-1, 1]
// square filling the picture. Empty for an unknown name or a size below 1.
std::vector<uint8_t> drawIcon(std::string_view name, int size, engine::Color color = {1, 1, 1, 1});

}  // namespace jelly
