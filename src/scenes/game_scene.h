#pragma once

namespace jelly {

// Builds the game scene "Game" into the active scene.
void buildGameScene();

}  // namespace jelly
