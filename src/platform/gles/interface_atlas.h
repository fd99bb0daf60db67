// The interface's one signed-distance atlas: the registered icons
// (platform/icon_registry.h) first, then the glyphs of a font, in a texture
// 1024 texels wide and as tall as they need.
//
// Drawing it costs a noticeable part of the start-up (the font's glyphs are
// the larger part), so the program's build draws it once and packs it
// (packInterfaceAtlas), and the renderer opens that copy
// (platform/prebuilt_atlas.h) while it still fits: the same icons are
// registered and the font file the renderer would read has the same bytes,
// or no font file can be found at all (the page has none). Otherwise it is
// drawn as the renderer opens.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "icons.h"
#include "sdf_atlas.h"
#include "text.h"

namespace engine {

struct InterfaceAtlas {
  static constexpr int kWidth = 1024;
  static constexpr int kMostHeight = 1024;
  enum class Origin { DrawnNow, Prebuilt };

  SdfAtlas atlas;
  IconSet icons;
  Font font;          // not loaded: no usable font, text is not drawn
  std::string fontProblem;   // why the font is not loaded
  Origin origin = Origin::DrawnNow;
};

// The font files to try, in order, and whether the player named one
// ($JELLYRUN_FONT): a named font that cannot be read leaves the texts out
// rather than drawing them in another.
struct FontChoice {
  std::vector<std::string> paths;
  bool named = false;
  static FontChoice fromEnvironment();
};

// Draws the registered icons and bakes the first usable font of `fonts`.
// False only when the icons do not fit.
bool drawInterfaceAtlas(const FontChoice& fonts, InterfaceAtlas& out, std::string& error);

// The prebuilt atlas when it fits (see the top of this file), else one drawn
// now. A prebuilt atlas that cannot be read is drawn now, with a warning.
bool openInterfaceAtlas(std::span<const uint8_t> prebuilt, const FontChoice& fonts,
                        InterfaceAtlas& out, std::string& error);

// The atlas as bytes (texels, icon cells, the font's metrics, glyphs and
// digest), and back. unpack says what is wrong with bytes it refuses.
std::vector<uint8_t> packInterfaceAtlas(const InterfaceAtlas& atlas);
bool unpackInterfaceAtlas(std::span<const uint8_t> packed, InterfaceAtlas& out, std::string& error);

}  // namespace engine
