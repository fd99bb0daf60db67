#include "scenes/game_state.h"

#include "levels/level_management.h"
#include "obstacles/obstacle_creator_flags.h"
#include "runner/player.h"
#include "screens/main_menu.h"
#include "screens/pause.h"
#include "screens/text_script.h"

namespace jelly {

void resetGameState() {
  ObstacleCreatorFlags::gameOverFlag = false;
  Player::confettiFlag = true;
  // False until the menu first starts and reads the saved settings.
  MainMenu::AudioEnabled = false;
  MainMenu::SoundEnabled = false;
  Pause::isPaused = false;
  TextScript::fadein = 0;
  LevelManagement::resetForTests();
}

}  // namespace jelly
