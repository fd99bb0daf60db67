// The interface atlas of this build: the game's icons and the glyphs of its
// font, drawn when the program was built (tools/interface_atlas.cpp writes
// the definition of this function) and packed (platform/gles/interface_atlas.h).
// Hand it to the engine with engine::usePrebuiltAtlas() before the renderer
// opens. Empty when the build found no font to draw it with.
#pragma once

#include <cstdint>
#include <span>

namespace jelly {

std::span<const uint8_t> prebuiltInterfaceAtlas();

}  // namespace jelly
