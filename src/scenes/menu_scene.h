// The menu scene "MainMenu": what buildMenuScene() makes, handed back so that
// tests press the very controls the player sees.
#pragma once

#include "platform/object.h"

namespace jelly {

class Item;
class MainMenu;
class RateBox;

struct MenuSceneParts {
  engine::Ref<MainMenu> menu;
  engine::Ref<Item> showcase;  // the next item to unlock, turning above the band
  engine::Ref<RateBox> rateBox;
  engine::GameObject tapToPlay, tapToPlayText, endless;
  engine::GameObject musicToggle, soundToggle, reset, rate, quit;
  engine::GameObject resetPanel, resetYes, resetNo;
  engine::GameObject loadingIndicator, loadingText;
};

// Builds the menu scene "MainMenu" into the active scene.
MenuSceneParts buildMenuScene();

}  // namespace jelly
