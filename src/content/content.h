// The game's content that the engine draws and plays by name: the sounds
// (content/sound_synth.h), the interface icons (content/icons.h), the
// road's paint and the materials (content/materials.h).
#pragma once

namespace jelly {

// The track surface's look: the road's two edge lines and the dashed lines
// between its three lanes.
inline constexpr const char* kRoadLook = "road";

// Registers every clip, icon, surface look and material with the engine. Call
// once at start, before the sound device and the renderer open and before a
// scene is built; again is harmless.
void registerContent();

}  // namespace jelly
