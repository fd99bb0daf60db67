// The end of a level (coins reached the target: progress saved, compliment,
// confetti, back to the menu), the burst at a crash, and trigger contacts.
#include <string>

#include "game_data/saved_keys.h"
#include "game_data/scene_names.h"
#include "levels/level_management.h"
#include "obstacles/flying_pieces.h"
#include "obstacles/obstacle_creator.h"
#include "platform/analytics.h"
#include "platform/haptics.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "runner/player.h"
#include "screens/main_menu.h"

namespace jelly {

namespace {

constexpr float kMenuDelaySeconds = 3;   // the level-complete screen shows this long
const engine::Vec3 kConfettiOffset{0, 0, -2};  // behind the jelly, on the centre line

void show(engine::GameObject obj, bool visible) {
  if (obj) obj.SetActive(visible);
}

void setChildText(engine::GameObject panel, int index, std::string_view text) {
  if (!panel || panel.transform().childCount() <= index) return;
  if (auto* label = panel.transform().GetChild(index).gameObject().GetComponent<engine::Text>())
    label->text = std::string(text);
}

}  // namespace

void Player::checkLevelEnd(engine::Vec3 c) {
  if (SavedKeys::infiniteLevel() == SavedKeys::kEndlessMode) {
    // The endless mode never completes. Its "∞" stands in the level label at
    // the top ("LEVEL ∞", from the start), not over the track ahead.
    return;
  }
  if (ObstacleCreator::gameOverFlag) return;  // a crashed run never completes
  if (obstacleCreater->coinValue >= Currentlevel->CoinCount()) completeLevel(c);
}

void Player::completeLevel(engine::Vec3 c) {
  const int levelNumber = Currentlevel->LevelNumber();
  // The coins gained since the last saving go to the saved total now: the
  // menu is loaded straight after, with no saving of its own.
  obstacleCreater->setCoinCount();
  const int runCoins = obstacleCreater->coinValue;
  obstacleCreater->coinValue = 0;

  storeProgress();
  if (LevelText) LevelText->text = "LEVEL " + std::to_string(levelNumber);
  showCompliment();
  show(LevelComplete, true);
  show(LevelCompletedBackground, true);
  trainerEnabled = false;
  // A lighter buzz than a crash's, silenced with the sound effects.
  if (MainMenu::SoundEnabled) engine::Haptics::vibrate(kCompletionBuzzMilliseconds);

  engine::AnalyticsService::progression("complete", "World", "Level_" + std::to_string(levelNumber),
                                        "Level_Progress", runCoins);
  engine::PublisherAnalytics::levelCompleted(levelNumber, runCoins);

  show(activeTrainer, false);
  if (confettiFlag && confetti) {
    const engine::Quat rotation = transform().rotation();
    engine::Instantiate(confetti, c + rotation * kConfettiOffset, rotation);
    confettiFlag = false;
  }
  if (LevelText) show(LevelText.gameObject(), true);
  forcedApplied = true;
  startRoutine(loadMainMenu());
}

// The next level to play, and the values later levels are made from: one
// piece, on disk at once with the coins settled just before.
void Player::storeProgress() const {
  SavedKeys::saveCompletion(Currentlevel->LevelNumber(), Currentlevel->Speed(), Currentlevel->CoinCount());
  engine::PlayerPrefs::Save();
}

// Both texts of the screen (its border colour and its text colour) show the
// level's compliment.
void Player::showCompliment() const {
  const std::string_view compliment = LevelManagement::complimentFor(Currentlevel->LevelNumber());
  setChildText(LevelComplete, 0, compliment);
  setChildText(LevelComplete, 1, compliment);
}

engine::Routine Player::loadMainMenu() {
  co_await engine::waitForSeconds(kMenuDelaySeconds);
  engine::SceneManager::LoadScene(kMenuScene);
}

// The figure's cubes fly apart as a wall's do and are gone after a moment,
// before the game-over screen returns to the menu.
void Player::explodePlayer() {
  Speed = 0;
  // The pieces leave the figure at its own size, not squashed mid-wobble.
  squash.reset();
  wobbleFigure(0);
  if (burst) {
    std::vector<engine::Vec3> velocities = burstVelocities(cubeList, transform().rotation());
    burst->launch(std::move(cubeList), std::move(velocities));
  } else {
    for (engine::GameObject cube : cubeList) engine::Destroy(cube);
  }
  cubeList.clear();
}

void Player::OnTriggerEnter(engine::GameObject other) {
  // Walls, borders and items are judged by position, not by contact.
  if (other && other.name() == "obstacleRed(Clone)") engine::Destroy(other);
}

}  // namespace jelly
