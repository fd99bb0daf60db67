// The game's own icon, for the desktop's application menu and the page: a
// wall of green cubes with the blue jelly fitting the T-shaped gap in it,
// on a rounded square. Drawn by the program at any size (no image files).
#pragma once

#include <cstdint>
#include <vector>

namespace jelly {

// size x size RGBA pixels, top row first, with antialiased edges and
// transparent corners. Empty for a size below 1.
std::vector<uint8_t> drawAppIcon(int size);

}  // namespace jelly
