#include "screens/pause.h"

#include "obstacles/obstacle_creator_flags.h"
#include "platform/audio.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/time.h"
#include "runner/player.h"

namespace jelly {

bool Pause::isPaused = false;

void Pause::pauseGame() {
  if (isPaused)
    resume();
  else if (!runHasEnded())  // the end screens run out by themselves
    pause();
}

void Pause::Start() {
  if (const engine::GameObject jelly = engine::Find("Player")) player_ = jelly.GetComponent<Player>();
}

bool Pause::runHasEnded() const {
  if (ObstacleCreatorFlags::gameOverFlag) return true;
  return player_ && player_->forcedApplied;  // set when the level is complete
}

void Pause::Update() {
  using engine::Input;
  // Update runs at a time scale of 0 as well, so the keys also resume; so
  // does a gamepad's Start.
  if (Input::GetKeyDown("escape") || Input::GetKeyDown("p") || Input::GetKeyDown("pad_start")) pauseGame();
  else if (isPaused && Input::GetKeyDown("pad_east")) resume();  // a pad's back button
}

void Pause::OnGUI() {
  if (isPaused || !runHasEnded()) return;
  if (restartButton) restartButton.SetActive(false);
  gameObject().SetActive(false);
}

void Pause::resume() {
  engine::Focus::setEnabled(false);  // the arrows steer again
  if (pausedText) pausedText.SetActive(false);
  if (restartButton) restartButton.SetActive(true);
  for (engine::GameObject obj : hiddenWhilePaused)
    if (obj) obj.SetActive(true);
  engine::Time::setTimeScale(1);
  isPaused = false;
  engine::AudioListener::setPause(false);
}

void Pause::pause() {
  engine::Focus::setEnabled(true);  // the pause layer and its question by keys or a pad
  if (pausedText) pausedText.SetActive(true);
  if (restartButton) restartButton.SetActive(false);
  for (engine::GameObject obj : hiddenWhilePaused)
    if (obj) obj.SetActive(false);
  engine::Time::setTimeScale(0);
  isPaused = true;
  engine::AudioListener::setPause(true);
}

}  // namespace jelly
