#include "screens/restart_confirmation.h"

#include "obstacles/obstacle_creator_flags.h"
#include "platform/input.h"
#include "screens/game_manager.h"

namespace jelly {

void RestartConfirmation::ask() {
  // An ended run is saved or settled already, and its screen returns to the
  // menu by itself: there is nothing to restart.
  const bool ended = pause ? pause->runHasEnded() : ObstacleCreatorFlags::gameOverFlag;
  if (!question || question.activeSelf() || ended) return;
  question.SetActive(true);
  pausedToAsk_ = !Pause::isPaused && pause;
  if (pausedToAsk_) pause->pauseGame();
  hidden_.clear();
  for (engine::GameObject obj : hiddenWhileAsking)
    if (obj && obj.activeSelf()) {
      obj.SetActive(false);
      hidden_.push_back(obj);
    }
}

void RestartConfirmation::Update() {
  if (engine::Input::GetKeyDown("r") || engine::Input::GetKeyDown("pad_back")) ask();
}

void RestartConfirmation::confirm() {
  // The time scale and the audio pause outlive the scene: a restarted run
  // must not start frozen.
  if (Pause::isPaused && pause) pause->pauseGame();
  if (GameManager* gm = GameManager::instance.get()) gm->restartLevel();
}

void RestartConfirmation::cancel() {
  if (question) question.SetActive(false);
  for (engine::GameObject obj : hidden_)
    if (obj) obj.SetActive(true);
  hidden_.clear();
  if (pausedToAsk_ && Pause::isPaused && pause) pause->pauseGame();
  pausedToAsk_ = false;
}

}  // namespace jelly
