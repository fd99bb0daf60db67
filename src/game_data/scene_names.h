// The names of the game's two scenes, for every part of the game that loads
// one (scenes/scene_registry.h builds and registers them under these names).
#pragma once

namespace jelly {

inline constexpr const char* kMenuScene = "MainMenu";   // build index 0, the first scene
inline constexpr const char* kGameScene = "Game";       // build index 1

}  // namespace jelly
