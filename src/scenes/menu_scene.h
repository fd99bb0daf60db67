#pragma once

namespace jelly {

// Builds the menu scene "MainMenu" into the active scene.
void buildMenuScene();

}  // namespace jelly
