// Registers the game's two scenes with the engine: "MainMenu" (build index 0)
// and "Game" (build index 1).
#pragma once

#include "game_data/scene_names.h"

namespace jelly {

void registerScenes();

}  // namespace jelly
