// The game-over screen after a crash: the jelly's burst plays undimmed, then
// the panel shows for a moment, then the coin total is settled and the menu
// returns by itself, 1.1 seconds after the crash.
#include "game_data/scene_names.h"
#include "obstacles/obstacle_creator.h"
#include "platform/scene_manager.h"
#include "runner/player.h"

namespace jelly {

namespace {

constexpr float kGameOverSeconds = 1;       // the panel shows this long
constexpr float kSettleSeconds = 0.1f;      // then the coins are settled

}  // namespace

void ObstacleCreator::enterGameOver() {
  if (Player* jelly = player ? player.GetComponent<Player>() : nullptr) jelly->disableTrainer();
  startRoutine(showGameOverPanel());
  startRoutine(loadMainMenuGameOver());
}

engine::Routine ObstacleCreator::showGameOverPanel() {
  co_await engine::waitForSeconds(kBurstSeconds);
  if (gameOverSingle) gameOverSingle.SetActive(true);
  if (levelCompletedBackground) levelCompletedBackground.SetActive(true);
}

engine::Routine ObstacleCreator::loadMainMenuGameOver() {
  co_await engine::waitForSeconds(kGameOverSeconds);
  startRoutine(loadMainMenu());
}

engine::Routine ObstacleCreator::loadMainMenu() {
  co_await engine::waitForSeconds(kSettleSeconds);
  setCoinCount();  // still after a crash: nothing is added
  engine::SceneManager::LoadScene(kMenuScene);
}

}  // namespace jelly
