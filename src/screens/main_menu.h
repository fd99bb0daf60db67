// The menu scene's component: shows the level to play next, keeps the music
// and sound settings, resets the progress after a confirmation and starts
// runs in the game scene, a level run behind a loading indicator or the
// endless mode at once. Its operations are bound to the menu's controls.
//
// The two settings flags are class-wide: they outlive the menu scene so the
// game scene can read them. They are loaded each time the menu starts and are
// false until it first does.
#pragma once

#include <string_view>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace jelly {

class MainMenu : public engine::BehaviourOf<MainMenu> {
 public:
  static bool AudioEnabled;  // music on
  static bool SoundEnabled;  // sound effects on

  // The images of the two toggles for each state; a scene may set others.
  engine::Texture soundOn{"sound_on"};
  engine::Texture soundOff{"sound_off"};
  engine::Texture musicOn{"music_on"};
  engine::Texture musicOff{"music_off"};

  // Set by the scene.
  engine::GameObject background;          // the reset confirmation panel, hidden until asked for
  engine::GameObject tapToplayGameImage;
  engine::GameObject tapToplayGameText;
  engine::Ref<engine::Text> endlessBestText;  // the best endless distance, on the endless control
  // Looked up by name when the menu starts.
  engine::GameObject loadingIndicator;      // "CircularProgress"
  engine::GameObject loadingIndicatorText;  // "CirculeProgressText"
  engine::GameObject AudioButton;           // "AudioButton", shows a raw image
  engine::GameObject SoundButton;           // "SoundButton", shows a raw image

  void Start() override;
  // Shows the level another copy of the game (a second window or tab) saved.
  void Update() override;

  // Tap to play: selects the numbered levels and loads the game scene behind the indicator.
  void PlayGame();
  // Endless mode: selects it and switches to the game scene at once.
  void infiniteLevel();
  // The reset control opens the confirmation; no closes it, yes resets.
  void onClickRestartButton();
  void onClickRestartNoButton();
  void onClickRestartYesButton();
  // Back to level 1 with no coins, then a level run as tap to play starts it.
  void resetLevel();
  // Invert a setting, show it on its toggle and save it.
  void onClickAudioButton();
  void onClickSoundButton();
  void QuitGame();
  // Whether the quit control is offered on `platform` (as Application::platform()
  // names it): a browser page cannot close itself.
  static bool quitShownOn(std::string_view platform);

  // Loads "Game" in the background and lets it take over once loaded; only PlayGame starts it.
  engine::Routine gameScene();

 private:
  void showLevelNumber();
  void showAudioSetting();
  void showSoundSetting();
  void showTapToPlay(bool shown);
};

}  // namespace jelly
