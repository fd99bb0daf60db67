// The menu: settings shown at start, the reset confirmation, the two ways of
// starting a run, the music and sound toggles and the loading indicator's
// spin. Every control is pressed the way a player presses it: a touch that
// begins on the control's rectangle in one frame and ends there the next.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"

#include "game_data/saved_keys.h"
#include "obstacles/obstacle_creator.h"
#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "runner/player.h"
#include "scenes/game_scene.h"
#include "scenes/game_state.h"
#include "scenes/menu_scene.h"
#include "scenes/scene_registry.h"
#include "screens/loading_circle.h"
#include "screens/main_menu.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vec2;
using jelly::MainMenu;
using jelly::ObstacleCreator;
namespace SavedKeys = jelly::SavedKeys;

// What the menu shows in one frame, sampled after its routines have run.
struct MenuFrame {
  bool indicatorShown, indicatorTextShown, tapImageShown, tapTextShown;
};

// Records a MenuFrame in every interface pass of the menu scene.
class MenuWatcher : public engine::BehaviourOf<MenuWatcher> {
 public:
  // Points at the fixture's vector, so the samples outlive the scene that holds this watcher.
  std::vector<MenuFrame>* frames = nullptr;
  engine::Ref<MainMenu> menu;
  void OnGUI() override {
    // Nothing is recorded until the scene builder has set both members, nor once the menu object
    // is gone.
    if (!frames || !menu) return;
    frames->push_back({menu->loadingIndicator.activeSelf(), menu->loadingIndicatorText.activeSelf(),
                       menu->tapToplayGameImage.activeSelf(), menu->tapToplayGameText.activeSelf()});
  }
};

// An object with a rectangle hanging from `anchor` of the screen.
GameObject element(const char* name, Vec2 anchor, Vec2 size) {
  GameObject obj = engine::CreateObject(name);
  auto& rect = obj.AddComponent<engine::RectTransform>();
  // Using one point as both anchor and pivot places the rectangle relative to that same point:
  // with {0.5, 0.5} it is centred on the screen.
  rect.anchor = anchor;
  rect.pivot = anchor;
  rect.size = size;
  return obj;
}

// Drives the real menu scene through injected touches. openMenu loads it and runs one frame and
// press runs two more, while the watcher adds samples to `watched`; tests that index `watched`
// rely on these frame counts.
class MainMenuTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PlayerPrefs::useMemory();
    engine::Screen::setSize(540, 960);
    engine::Application::clearQuit();
    // Leftovers of an earlier run that the menu must overwrite.
    MainMenu::AudioEnabled = MainMenu::SoundEnabled = false;
    // Starting from true means that a test which later finds the flag false knows the menu cleared
    // it.
    ObstacleCreator::gameOverFlag = true;
    jelly::Player::confettiFlag = false;
    // The menu switches to the game scene through the scene manager, so the scene has to be
    // registered before a control that starts a run is pressed.
    engine::SceneManager::Register(jelly::kGameScene, 1, [] { jelly::buildGameScene(); });
  }
  // The flags, the store and the quit request are static state that outlasts the scene, so they
  // are put back for whichever test runs next.
  void TearDown() override {
    EngineTest::TearDown();
    PlayerPrefs::useMemory();
    engine::Application::clearQuit();
    jelly::resetGameState();
  }

  // Loads the game's menu scene, watched, and runs its first frame, in which it starts.
  void openMenu() {
    // Some tests open the menu more than once; clearing here makes index 0 the first frame of the
    // latest load.
    watched.clear();
    loadScene([this] {
      parts = jelly::buildMenuScene();
      auto& watcher = engine::CreateObject("watcher").AddComponent<MenuWatcher>();
      watcher.frames = &watched;
      watcher.menu = parts.menu;
    }, jelly::kMenuScene);
    // The menu reads its settings in this frame, and the watcher records it as watched[0].
    frames(1);
    // The raw pointer is good for as long as this menu scene is loaded; openMenu replaces it on
    // the next load. A failed assertion below leaves this function but not the test that called
    // it.
    menu = parts.menu.get();
    ASSERT_NE(menu, nullptr);
  }

  // A tap on the centre of a control: down in one frame, up in the next.
  void press(const char* name) {
    // The search includes inactive objects, so a failure here means that no object has the name,
    // not that the control is hidden.
    GameObject obj = engine::FindIncludingInactive(name);
    ASSERT_TRUE(obj) << name;
    const engine::Rect r = obj.GetComponent<engine::RectTransform>()->screenRect();
    const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    // Down and up need a frame each, because the control acts on a touch that ends where it began.
    // The control's effect therefore falls in the second frame, and `watched` grows by two while
    // the menu stays loaded.
    engine::Input::injectTouch(0, engine::TouchPhase::Began, centre);
    frames(1);
    engine::Input::injectTouch(0, engine::TouchPhase::Ended, centre);
    frames(1);
  }

  static std::string textureOf(const char* name) {
    return engine::Find(name).GetComponent<engine::RawImage>()->texture.name;
  }
  // Looks at the whole parent chain, so an object that is itself active still counts as hidden
  // under an inactive parent. The watcher's samples use activeSelf instead, which ignores the
  // parents.
  static bool shown(const char* name) { return engine::FindIncludingInactive(name).activeInHierarchy(); }

  // Runs frames until the game scene has taken over; false if it never does.
  bool runUntilGameScene(int maxFrames) {
    // The scene name is checked before each frame, so the loop stops as soon as the switch has
    // happened. The check after the loop catches a switch made by the last permitted frame.
    for (int i = 0; i < maxFrames && engine::SceneManager::activeSceneName() != "Game"; ++i) frames(1);
    return engine::SceneManager::activeSceneName() == "Game";
  }

  std::vector<MenuFrame> watched;
  jelly::MenuSceneParts parts;
  MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, FirstLaunchPlaysLevelOneWithMusicAndSoundOn) {
  // Taken before the menu starts, so that comparing the two texts at the end reveals even a
  // default value written back to the store.
  const std::string emptyStore = PlayerPrefs::serialize();
  openMenu();
  EXPECT_TRUE(MainMenu::AudioEnabled);
  EXPECT_TRUE(MainMenu::SoundEnabled);
  EXPECT_EQ(textureOf("AudioButton"), "music_on");
  EXPECT_EQ(textureOf("SoundButton"), "sound_on");
  EXPECT_EQ(engine::Find("levelText").GetComponent<engine::Text>()->text, "1");
  EXPECT_TRUE(jelly::Player::confettiFlag);
  EXPECT_FALSE(shown("CircularProgress"));
  EXPECT_FALSE(shown("CirculeProgressText"));
  EXPECT_FALSE(shown("ResetPanel"));
  EXPECT_TRUE(shown("TapToPlay"));
  EXPECT_EQ(menu->AudioButton, engine::Find("AudioButton"));
  EXPECT_EQ(menu->SoundButton, engine::Find("SoundButton"));
  EXPECT_EQ(PlayerPrefs::serialize(), emptyStore) << "starting the menu only reads the store";
}

TEST_F(MainMenuTest, StartShowsTheSavedSettingsAndLevel) {
  struct Case {
    // The last row holds values other than 0 and 1: both 5 and -2 read as on, as a nonzero integer
    // does, while the rows with 0 read as off.
    int audioStatus, soundStatus, level;
    bool audio, sound;
    const char *audioTexture, *soundTexture, *levelText;
  };
  const Case cases[] = {
      // audio sound level  audio  sound  audio texture  sound texture  level text
      {0,     0,    7,     false, false, "music_off",   "sound_off",   "7"},
      {0,     1,    12,    false, true,  "music_off",   "sound_on",    "12"},
      {1,     0,    30,    true,  false, "music_on",    "sound_off",   "30"},
      {5,     -2,   45,    true,  true,  "music_on",    "sound_on",    "45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "AudioStatus " << c.audioStatus << ", SoundStatus " << c.soundStatus);
    // Each row begins with a fresh store, and openMenu then reloads the scene so that the menu
    // reads that row's values at its start.
    PlayerPrefs::useMemory();
    PlayerPrefs::SetInt("AudioStatus", c.audioStatus);  // what another build may have saved
    PlayerPrefs::SetInt("SoundStatus", c.soundStatus);
    SavedKeys::setLevel(c.level);
    SavedKeys::setLastLevel(c.level - 1);  // as a completion saves it; levels past the table count from it
    openMenu();
    EXPECT_EQ(MainMenu::AudioEnabled, c.audio);
    EXPECT_EQ(MainMenu::SoundEnabled, c.sound);
    EXPECT_EQ(textureOf("AudioButton"), c.audioTexture);
    EXPECT_EQ(textureOf("SoundButton"), c.soundTexture);
    EXPECT_EQ(engine::Find("levelText").GetComponent<engine::Text>()->text, c.levelText);
  }
}

TEST_F(MainMenuTest, ResetThenNoChangesNothingAndRestoresTapToPlay) {
  // Values that a reset would replace, so a write made by either button would change the
  // serialized text.
  SavedKeys::setLevel(5);
  SavedKeys::setCoinCount("40");
  SavedKeys::setInfiniteLevel(SavedKeys::kEndlessMode);
  SavedKeys::setScore(120);
  const std::string before = PlayerPrefs::serialize();
  openMenu();

  press("ResetButton");
  EXPECT_TRUE(shown("ResetPanel"));
  EXPECT_FALSE(shown("TapToPlay"));
  EXPECT_FALSE(shown("TapToPlayText"));

  press("NoButton");
  EXPECT_FALSE(shown("ResetPanel"));
  EXPECT_TRUE(shown("TapToPlay"));
  EXPECT_TRUE(shown("TapToPlayText"));
  // Gives a wrongly started background load time to finish: ten frames is also the limit within
  // which the tests that do start a run expect the game scene.
  frames(10);
  EXPECT_EQ(PlayerPrefs::serialize(), before);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu");
  EXPECT_FALSE(shown("CircularProgress"));
}

TEST_F(MainMenuTest, ResetThenYesStartsOverAndPlaysLikeTapToPlay) {
  // The level, coins and mode differ from what a reset writes (1, "0" and numbered levels), and
  // the two audio settings differ from each other, so a missed, extra or swapped write shows up
  // below.
  SavedKeys::setLevel(9);
  SavedKeys::setLastLevel(8);
  SavedKeys::setLastSpeed(13.5f);
  SavedKeys::setLastCoinCount(40);
  SavedKeys::setCoinCount("250");
  SavedKeys::setInfiniteLevel(SavedKeys::kEndlessMode);
  SavedKeys::setAudioStatus(false);
  SavedKeys::setSoundStatus(true);
  SavedKeys::setScore(77);
  openMenu();

  press("ResetButton");
  press("YesButton");
  EXPECT_EQ(SavedKeys::level(), 1);
  EXPECT_EQ(SavedKeys::coinCount(), "0");
  EXPECT_EQ(SavedKeys::infiniteLevel(), SavedKeys::kNumberedLevels);
  EXPECT_FALSE(ObstacleCreator::gameOverFlag);
  // The other keys keep what they held.
  EXPECT_EQ(SavedKeys::lastLevel(), 8);
  EXPECT_FLOAT_EQ(SavedKeys::lastSpeed(), 13.5f);
  EXPECT_EQ(SavedKeys::lastCoinCount(), 40);
  EXPECT_FALSE(SavedKeys::audioStatus());
  EXPECT_TRUE(SavedKeys::soundStatus());
  EXPECT_EQ(SavedKeys::score(), 77);

  // The run loads behind the indicator, as from tap to play.
  ASSERT_FALSE(watched.empty());
  // The last sample is from the frame in which the touch on the Yes button ended, so the indicator
  // must appear in that same frame and not one later.
  EXPECT_TRUE(watched.back().indicatorShown);
  EXPECT_FALSE(watched.back().tapImageShown);
  EXPECT_TRUE(runUntilGameScene(10));
  // Comparing the whole history also rules out a second load: it would add another entry even
  // though the active scene would be the same.
  EXPECT_EQ(engine::SceneManager::loadHistory(), (std::vector<std::string>{"MainMenu", "Game"}));
}

TEST_F(MainMenuTest, TapToPlayLoadsTheGameBehindTheIndicatorUntilItTakesOver) {
  // The opposite mode is stored first, so finding numbered levels after the tap proves that the
  // tap wrote it.
  SavedKeys::setInfiniteLevel(SavedKeys::kEndlessMode);
  openMenu();
  press("TapToPlay");
  EXPECT_EQ(SavedKeys::infiniteLevel(), SavedKeys::kNumberedLevels);
  EXPECT_FALSE(ObstacleCreator::gameOverFlag);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu") << "the load runs in the background";

  ASSERT_TRUE(runUntilGameScene(10));
  EXPECT_TRUE(engine::Find("Player")) << "the game scene is up";
  // The search takes in inactive objects, so an indicator left over but hidden would fail this
  // check too.
  EXPECT_FALSE(engine::FindIncludingInactive("CircularProgress")) << "the game scene replaced the menu";

  // From the frame of the tap until the switch: indicator up, tap to play down.
  // The frames before the tap (start and the touch going down) show the menu as it was.
  ASSERT_GE(watched.size(), 4u);
  EXPECT_FALSE(watched[0].indicatorShown);
  EXPECT_TRUE(watched[1].tapImageShown);
  // openMenu recorded sample 0 and press recorded 1 and 2; the touch ends in sample 2.
  const size_t tapFrame = 2;
  EXPECT_GT(watched.size() - tapFrame, 1u) << "a background load takes more than the frame of the tap";
  // The watcher belongs to the menu scene and goes with it, so the samples end at the switch and
  // contain no frames of the game scene.
  for (size_t i = tapFrame; i < watched.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    EXPECT_TRUE(watched[i].indicatorShown);
    EXPECT_TRUE(watched[i].indicatorTextShown);
    EXPECT_FALSE(watched[i].tapImageShown);
    EXPECT_FALSE(watched[i].tapTextShown);
  }
}

TEST_F(MainMenuTest, EndlessSwitchesToTheGameAtOnceWithoutTheIndicator) {
  SavedKeys::setLevel(4);
  openMenu();
  press("EndlessButton");
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Game") << "switched at the end of the frame of the tap";
  EXPECT_EQ(SavedKeys::infiniteLevel(), SavedKeys::kEndlessMode);
  EXPECT_FALSE(ObstacleCreator::gameOverFlag);
  EXPECT_EQ(SavedKeys::level(), 4);
  // The samples include the frame of the tap, since the scene changes at the end of that frame,
  // after the interface pass.
  for (const MenuFrame& f : watched) {
    EXPECT_FALSE(f.indicatorShown);
    EXPECT_FALSE(f.indicatorTextShown);
    EXPECT_TRUE(f.tapImageShown);
  }
}

TEST_F(MainMenuTest, TogglesSaveOneAndZeroAndLeaveTheModeAlone) {
  // Pointers to the static flag and to the two accessors let one loop body check both buttons,
  // each with the other's setting as the control.
  struct Toggle {
    const char* button;
    bool* flag;
    SavedKeys::Key key;
    bool (*stored)();
    bool (*otherStored)();
    const char *onTexture, *offTexture;
  };
  const Toggle toggles[] = {
      {"AudioButton", &MainMenu::AudioEnabled, SavedKeys::Key::AudioStatus, SavedKeys::audioStatus,
       SavedKeys::soundStatus, "music_on", "music_off"},
      {"SoundButton", &MainMenu::SoundEnabled, SavedKeys::Key::SoundStatus, SavedKeys::soundStatus,
       SavedKeys::audioStatus, "sound_on", "sound_off"},
  };
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.button);
    PlayerPrefs::useMemory();
    SavedKeys::setInfiniteLevel(SavedKeys::kEndlessMode);
    openMenu();
    // The enum value is the key's index in the table. With the raw name the test can read the
    // stored integer itself, which the bool accessor would hide.
    const std::string keyName(SavedKeys::kSavedKeys[static_cast<size_t>(t.key)].name);

    // The store holds no audio or sound setting, so both start on and the first press turns this
    // one off.
    press(t.button);
    EXPECT_FALSE(*t.flag);
    EXPECT_EQ(textureOf(t.button), t.offTexture);
    EXPECT_FALSE(t.stored());
    // The fallback of -99 keeps a key that was never written from passing as a saved 0.
    EXPECT_EQ(PlayerPrefs::GetInt(keyName, -99), 0) << "off is saved as 0";

    press(t.button);
    EXPECT_TRUE(*t.flag);
    EXPECT_EQ(textureOf(t.button), t.onTexture);
    EXPECT_EQ(PlayerPrefs::GetInt(keyName, -99), 1) << "on is saved as 1";

    EXPECT_TRUE(t.otherStored()) << "the other setting is untouched";
    EXPECT_EQ(SavedKeys::infiniteLevel(), SavedKeys::kEndlessMode) << "only starting a run writes the mode";
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu");
  }
}

TEST_F(MainMenuTest, ASettingTurnedOffStaysOffWhenTheMenuStartsAgain) {
  openMenu();
  press("SoundButton");
  // The store is not replaced between the two loads, so this start reads what the press saved.
  openMenu();
  EXPECT_FALSE(MainMenu::SoundEnabled);
  EXPECT_TRUE(MainMenu::AudioEnabled);
  EXPECT_EQ(textureOf("SoundButton"), "sound_off");
}

TEST_F(MainMenuTest, QuitAsksTheApplicationToQuit) {
  openMenu();
  EXPECT_FALSE(engine::Application::quitRequested());
  press("QuitButton");
  EXPECT_TRUE(engine::Application::quitRequested());
}

// --- the loading indicator's spin ------------------------------------------------

TEST_F(MainMenuTest, LoadingCircleTurnsAtItsSpeedOfGameTime) {
  struct Case {
    // Sixty frames of 1/60 s make one second, so the expected turn is speed times scale: 200 at
    // scale 0.5 gives 100 degrees, and scale 0 gives none.
    float rotateSpeed, timeScale, expectedDegrees;  // after one second of real frames
  };
  const Case cases[] = {
      // speed  scale  degrees
      {200,    1,     200},
      {200,    0.5f,  100},
      {200,    0,     0},
      {-90,    1,     -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.rotateSpeed << ", time scale " << c.timeScale);
    engine::RectTransform* rect = nullptr;
    loadScene([&] {
      // A bare ring stands in for the menu's indicator, so that it is active from the first frame
      // without a run being started.
      GameObject ring = element("CircularProgress", {0.5f, 0.5f}, {120, 120});
      rect = ring.GetComponent<engine::RectTransform>();
      ring.AddComponent<jelly::LoadingCircle>().rotateSpeed = c.rotateSpeed;
    });
    engine::Time::setTimeScale(c.timeScale);
    frames(60);
    // The turn is the sum of 60 float steps, about 3.33 degrees each at speed 200, so a small
    // rounding error is allowed.
    EXPECT_NEAR(rect->rotation, c.expectedDegrees, 0.01f);
    // The time scale is global and would otherwise carry over into later loads.
    engine::Time::setTimeScale(1);
  }
}

}  // namespace
