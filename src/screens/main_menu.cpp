/*
 * Fills the menu's labels and toggles from the saved keys, refreshes the level number when the
 * stored preferences change, and writes the player's choices back. Each way into a run saves the
 * mode and clears the game-over flag before loading the game scene, which reads both. Start has to
 * come before the button handlers, since it finds the indicator and toggle objects they use.
 */
#include "screens/main_menu.h"

#include <string>

#include "game_data/saved_keys.h"
#include "game_data/scene_names.h"
#include "levels/level_management.h"
#include "obstacles/obstacle_creator_flags.h"
#include "platform/analytics.h"
#include "platform/focus.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "runner/player.h"

namespace jelly {

bool MainMenu::AudioEnabled = false;
bool MainMenu::SoundEnabled = false;

namespace {

// A background load waits at this progress while activation is held back.
constexpr float kActivationProgress = 0.9f;

// A button that has no raw image is left as it is.
void showTexture(engine::GameObject button, const engine::Texture& texture) {
  if (auto* image = button.GetComponent<engine::RawImage>()) image->texture = texture;
}

}  // namespace

void MainMenu::Start() {
  // Every control of the menu by arrows and Enter, or a gamepad, as well.
  engine::Focus::setEnabled(true);
  loadingIndicator = engine::FindIncludingInactive("CircularProgress");
  loadingIndicatorText = engine::FindIncludingInactive("CirculeProgressText");
  loadingIndicator.SetActive(false);
  loadingIndicatorText.SetActive(false);

  Player::confettiFlag = true;
  // Done before the reads below, so the labels and toggles start from what another copy saved
  // last.
  engine::PlayerPrefs::ReloadIfChanged();
  showLevelNumber();
  if (engine::Text* best = endlessBestText.get()) best->text = "BEST " + std::to_string(SavedKeys::bestDistance());

  AudioEnabled = SavedKeys::audioStatus();
  AudioButton = engine::FindIncludingInactive("AudioButton");
  showAudioSetting();

  SoundEnabled = SavedKeys::soundStatus();
  SoundButton = engine::FindIncludingInactive("SoundButton");
  showSoundSetting();

  engine::PublisherAnalytics::initialize();
}

bool MainMenu::quitShownOn(std::string_view platform) { return platform != "web"; }

void MainMenu::Update() {
  if (engine::PlayerPrefs::ReloadIfChanged()) showLevelNumber();
}

void MainMenu::PlayGame() {
  SavedKeys::setInfiniteLevel(SavedKeys::kNumberedLevels);
  // The flag is class-wide and outlives the scene load; left true, the new run would count as
  // ended and take neither pause nor restart.
  ObstacleCreatorFlags::gameOverFlag = false;
  startRoutine(gameScene());
}

engine::Routine MainMenu::gameScene() {
  loadingIndicator.SetActive(true);
  loadingIndicatorText.SetActive(true);
  tapToplayGameText.SetActive(false);
  tapToplayGameImage.SetActive(false);

  auto load = engine::SceneManager::LoadSceneAsync(kGameScene);
  load->allowSceneActivation = false;
  // The load pauses at 0.9 until allowed; the game scene then replaces this
  // one, and this routine ends with the menu.
  while (!load->isDone) {
    // Has to be checked inside the loop: isDone cannot turn true while activation is held back, so
    // without this the menu would wait forever.
    if (load->progress >= kActivationProgress) load->allowSceneActivation = true;
    co_await engine::nextFrame();
  }
}

// The mode is saved ahead of the load because GameManager::Start reads it once to decide whether
// the run is endless.
void MainMenu::infiniteLevel() {
  SavedKeys::setInfiniteLevel(SavedKeys::kEndlessMode);
  ObstacleCreatorFlags::gameOverFlag = false;
  engine::SceneManager::LoadScene(kGameScene);
}

void MainMenu::onClickRestartButton() {
  background.SetActive(true);
  showTapToPlay(false);
}

void MainMenu::onClickRestartNoButton() {
  background.SetActive(false);
  showTapToPlay(true);
}

void MainMenu::onClickRestartYesButton() { resetLevel(); }

void MainMenu::resetLevel() {
  // Only the progress and the coin total start over; the other keys stay.
  SavedKeys::resetProgress();
  // Comes after the reset, so the game scene starts from the cleared progress.
  PlayGame();
}

void MainMenu::onClickAudioButton() {
  // Flipped first, because both the toggle's image and the saved setting are taken from the new
  // value.
  AudioEnabled = !AudioEnabled;
  showAudioSetting();
  SavedKeys::setAudioStatus(AudioEnabled);
}

void MainMenu::onClickSoundButton() {
  SoundEnabled = !SoundEnabled;
  showSoundSetting();
  SavedKeys::setSoundStatus(SoundEnabled);
}

void MainMenu::QuitGame() { engine::Application::Quit(); }

void MainMenu::showLevelNumber() {
  engine::GameObject levelText = engine::FindIncludingInactive("levelText");
  if (auto* text = levelText.GetComponent<engine::Text>())
    text->text = std::to_string(LevelManagement::getLevel()->LevelNumber());
}

void MainMenu::showAudioSetting() { showTexture(AudioButton, AudioEnabled ? musicOn : musicOff); }

void MainMenu::showSoundSetting() { showTexture(SoundButton, SoundEnabled ? soundOn : soundOff); }

void MainMenu::showTapToPlay(bool shown) {
  tapToplayGameImage.SetActive(shown);
  tapToplayGameText.SetActive(shown);
}

}  // namespace jelly
