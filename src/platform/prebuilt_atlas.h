// The interface atlas (the registered icons and a font's glyphs as signed
// distances, platform/gles/interface_atlas.h) made ahead of time, when the
// program was built. The game hands it over with its content; the renderer
// loads it instead of drawing the icons and baking the font as it opens,
// when it still fits: the same icons registered, the same font file found.
#pragma once

#include <cstdint>
#include <span>

namespace engine {

// The packed atlas; it must outlive the renderer's opening (the program's
// is a constant). An empty span: none, everything is drawn at opening.
void usePrebuiltAtlas(std::span<const uint8_t> packed);
std::span<const uint8_t> prebuiltAtlas();

}  // namespace engine
