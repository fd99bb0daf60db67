// resetGameState() puts every class-wide value of the game back to what a
// fresh start of the program finds.
#include <gtest/gtest.h>

#include "levels/level_management.h"
#include "obstacles/obstacle_creator.h"
#include "runner/player.h"
#include "scenes/game_state.h"
#include "screens/main_menu.h"
#include "screens/pause.h"
#include "screens/text_script.h"

namespace {

TEST(GameState, ResetGivesEveryClassWideValueItsStartingValue) {
  jelly::ObstacleCreator::gameOverFlag = true;
  jelly::Player::confettiFlag = false;
  jelly::MainMenu::AudioEnabled = jelly::MainMenu::SoundEnabled = true;
  jelly::Pause::isPaused = true;
  jelly::TextScript::fadein = 1;
  jelly::LevelManagement::getLevel();  // fills the level table
  jelly::LevelManagement::colorArrayIndex = 5;

  jelly::resetGameState();
  EXPECT_FALSE(jelly::ObstacleCreator::gameOverFlag);
  EXPECT_TRUE(jelly::Player::confettiFlag);
  EXPECT_FALSE(jelly::MainMenu::AudioEnabled) << "off until the menu reads the saved setting";
  EXPECT_FALSE(jelly::MainMenu::SoundEnabled);
  EXPECT_FALSE(jelly::Pause::isPaused);
  EXPECT_EQ(jelly::TextScript::fadein, 0);
  EXPECT_TRUE(jelly::LevelManagement::levelDict.empty()) << "the table is read again";
  EXPECT_EQ(jelly::LevelManagement::colorArrayIndex, -1);
}

}  // namespace
