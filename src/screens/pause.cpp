#include "screens/pause.h"

#include "obstacles/obstacle_creator.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/time.h"

namespace jelly {

bool Pause::isPaused = false;

void Pause::pauseGame() {
  if (isPaused)
    resume();
  else if (!ObstacleCreator::gameOverFlag)  // the game-over screen runs out by itself
    pause();
}

void Pause::Update() {
  using engine::Input;
  // Update runs at a time scale of 0 as well, so the keys also resume; so
  // does a gamepad's Start.
  if (Input::GetKeyDown("escape") || Input::GetKeyDown("p") || Input::GetKeyDown("pad_start")) pauseGame();
}

void Pause::resume() {
  if (pausedText) pausedText.SetActive(false);
  if (restartButton) restartButton.SetActive(true);
  engine::Time::setTimeScale(1);
  isPaused = false;
  engine::AudioListener::setPause(false);
}

void Pause::pause() {
  if (pausedText) pausedText.SetActive(true);
  if (restartButton) restartButton.SetActive(false);
  engine::Time::setTimeScale(0);
  isPaused = true;
  engine::AudioListener::setPause(true);
}

}  // namespace jelly
