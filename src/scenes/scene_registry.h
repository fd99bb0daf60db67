// Registers the game's two scenes with the engine: "MainMenu" (build index 0)
// and "Game" (build index 1).
#pragma once

namespace jelly {

inline constexpr const char* kMenuScene = "MainMenu";
inline constexpr const char* kGameScene = "Game";

void registerScenes();

}  // namespace jelly
