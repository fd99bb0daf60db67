// The game's content that the engine draws and plays by name: the sounds
// (content/sound_synth.h), the interface icons (content/icons.h) and the
// road's paint.
#pragma once

namespace jelly {

// The track surface's look: the road's two edge lines and the dashed lines
// between its three lanes.
inline constexpr const char* kRoadLook = "road";

// Registers every clip, icon and surface look with the engine. Call once at
// start, before the sound device and the renderer open; again is harmless.
void registerContent();

}  // namespace jelly
