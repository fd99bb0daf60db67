// What the menu scene's builder promises: the links it sets and what each of
// its controls does when the player presses it, and nothing else.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "game_data/saved_keys.h"
#include "levels/item.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/scene_test_support.h"
#include "screens/action_feedback.h"
#include "screens/analytics_manager.h"
#include "screens/main_menu.h"
#include "screens/rate_box.h"
#include "screens/score_manager.h"

namespace scenetest {
namespace {

using engine::GameObject;
using jelly::MainMenu;
using jelly::MenuSceneParts;
namespace SavedKeys = jelly::SavedKeys;

// Puts a stand-in for the system's link opener first on the PATH: it writes
// each link it is given to a file, so a test sees what would have opened.
class LinkOpenerStandIn {
 public:
  LinkOpenerStandIn() {
    dir_ = std::filesystem::temp_directory_path() / ("jr-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    for (const char* name : {"xdg-open", "open"}) {
      const auto script = dir_ / name;
      std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << log().string() << "\"\n";
      std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
  }
  ~LinkOpenerStandIn() {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // The links opened so far, waiting a little for the opener to finish: the
  // shell creates the log before it writes the line, so a log that exists may
  // still be empty on a busy machine.
  std::string opened(bool expectSome) const {
    std::string text = read();
    for (int i = 0; i < 250 && expectSome && (text.empty() || text.back() != '\n'); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      text = read();
    }
    return text;
  }

 private:
  std::filesystem::path log() const { return dir_ / "opened.txt"; }
  std::string read() const {
    std::ifstream in(log());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir_;
  std::string oldPath_;
};

// Runs the menu with a known store link in the environment. SetUp registers the scenes but loads
// neither; a test calls openMenu() first, and that load fills `menu` with handles to the objects
// just built.
class MenuSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    // The rate control is there only with a store link set up.
    const char* link = std::getenv(kStoreUrl.c_str());
    // Copied, since the setenv below may overwrite what `link` points to. The optional keeps an
    // unset variable apart from one set to an empty value, so TearDown can restore either.
    savedLink_ = link ? std::optional<std::string>(link) : std::nullopt;
    ::setenv(kStoreUrl.c_str(), "https://store.example/jellyrun", 1);
    SceneTest::SetUp();
    engine::SceneManager::Register(jelly::kMenuScene, 0, [this] { menu = jelly::buildMenuScene(); });
    // The game scene is registered because tap to play, endless and a confirmed reset all lead to
    // it; its parts are not needed, as the tests look no further than the active scene's name.
    engine::SceneManager::Register(jelly::kGameScene, 1, [] { jelly::buildGameScene(); });
  }
  // The saved progress the menu finds, then the menu's start.
  void openMenu() {
    // Level 5 and 40 coins differ from what a reset leaves (level 1 and "0"), so a reset that did
    // nothing, or one that happened unasked, shows up in the outcome.
    SavedKeys::setLevel(5);
    SavedKeys::setLastLevel(4);
    SavedKeys::setCoinCount("40");
    SavedKeys::setInfiniteLevel(SavedKeys::kNumberedLevels);
    SavedKeys::setAudioStatus(true);
    SavedKeys::setSoundStatus(true);
    engine::SceneManager::loadNow(jelly::kMenuScene);
    // One frame lets the menu's start run, which looks up the loading indicator by name and reads
    // the saved settings.
    frames(1);
  }

  void TearDown() override {
    SceneTest::TearDown();
    if (savedLink_) ::setenv(kStoreUrl.c_str(), savedLink_->c_str(), 1);
    else ::unsetenv(kStoreUrl.c_str());
  }

  MenuSceneParts menu;

 private:
  // Holds the variable's name, not the link, as an owned string because getenv and setenv need a
  // null-terminated one.
  const std::string kStoreUrl{jelly::RateBox::kStoreUrlVariable};
  std::optional<std::string> savedLink_;
};

TEST_F(MenuSceneTest, TheMenuHoldsItsPanelTapToPlayTogglesAndIndicator) {
  openMenu();
  const MainMenu& m = *menu.menu;
  EXPECT_EQ(m.background, menu.resetPanel);
  EXPECT_EQ(m.tapToplayGameImage, menu.tapToPlay);
  EXPECT_EQ(m.tapToplayGameText, menu.tapToPlayText);
  // Found by name when the menu starts: the builder's names must be the ones it looks for.
  EXPECT_EQ(m.loadingIndicator, menu.loadingIndicator);
  EXPECT_EQ(m.loadingIndicatorText, menu.loadingText);
  EXPECT_EQ(m.AudioButton, menu.musicToggle);
  EXPECT_EQ(m.SoundButton, menu.soundToggle);
  EXPECT_EQ(textureOf(menu.musicToggle), "music_on");
  EXPECT_EQ(textureOf(menu.soundToggle), "sound_on");
  for (GameObject hidden : {menu.resetPanel, menu.loadingIndicator, menu.loadingText})
    EXPECT_FALSE(hidden.activeInHierarchy()) << hidden.name();

  const GameObject menuObject = menu.menu.gameObject();
  EXPECT_NE(menuObject.GetComponent<jelly::AnalyticsManager>(), nullptr);
  EXPECT_NE(menuObject.GetComponent<jelly::ScoreManager>(), nullptr);
  EXPECT_EQ(menu.rateBox.gameObject(), menu.rate);

  // An assertion that stops the test, because the lines below dereference the showcase.
  ASSERT_TRUE(menu.showcase);
  EXPECT_TRUE(menu.showcase->mainMenuItem);
  EXPECT_TRUE(menu.showcase->confetti);
  EXPECT_TRUE(menu.showcase->ItemText);
}

// What one press changed, sampled after it and a second of frames.
struct Outcome {
  std::string scene;
  bool music, sound, quit, resetAsked;
  int level;
  std::string coins;
  int mode;
  bool storeOpened;
  int clicks;  // the click heard after a control acts (none once the sound is off)
  bool operator==(const Outcome&) const = default;
};

int clicks() {
  int n = 0;
  for (const engine::AudioCall& c : engine::headlessAudioCalls()) n += c.what == "play" && c.clip == jelly::kClickClip;
  return n;
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "{scene " << o.scene << ", music " << o.music << ", sound " << o.sound << ", quit " << o.quit
             << ", reset asked " << o.resetAsked << ", level " << o.level << ", coins " << o.coins << ", mode "
             << o.mode << ", store opened " << o.storeOpened << ", clicks " << o.clicks << "}";
}

TEST_F(MenuSceneTest, EachControlDoesItsOwnThingAndNothingElse) {
  constexpr int kNumbered = SavedKeys::kNumberedLevels, kEndless = SavedKeys::kEndlessMode;
  const std::string menuScene = jelly::kMenuScene, gameScene = jelly::kGameScene;
  struct Case {
    const char* control;
    GameObject MenuSceneParts::*first;
    GameObject MenuSceneParts::*then;  // pressed after the first, or null
    Outcome expected;
  };
  const Case cases[] = {
      // control        first                       then                     scene      music  sound  quit   asked  level coins mode       store  clicks
      {"tap to play",   &MenuSceneParts::tapToPlay,   nullptr,                 {gameScene, true,  true,  false, false, 5, "40", kNumbered, false, 1}},
      {"endless",       &MenuSceneParts::endless,     nullptr,                 {gameScene, true,  true,  false, false, 5, "40", kEndless,  false, 1}},
      {"music",         &MenuSceneParts::musicToggle, nullptr,                 {menuScene, false, true,  false, false, 5, "40", kNumbered, false, 1}},
      {"sound",         &MenuSceneParts::soundToggle, nullptr,                 {menuScene, true,  false, false, false, 5, "40", kNumbered, false, 0}},
      {"reset",         &MenuSceneParts::reset,       nullptr,                 {menuScene, true,  true,  false, true,  5, "40", kNumbered, false, 1}},
      {"reset, no",     &MenuSceneParts::reset,       &MenuSceneParts::resetNo,  {menuScene, true,  true,  false, false, 5, "40", kNumbered, false, 2}},
      {"reset, yes",    &MenuSceneParts::reset,       &MenuSceneParts::resetYes, {gameScene, true,  true,  false, false, 1, "0",  kNumbered, false, 2}},
      {"rate",          &MenuSceneParts::rate,        nullptr,                 {menuScene, true,  true,  false, false, 5, "40", kNumbered, true, 1}},
      {"quit",          &MenuSceneParts::quit,        nullptr,                 {menuScene, true,  true,  true,  false, 5, "40", kNumbered, false, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    LinkOpenerStandIn opener;
    engine::Application::clearQuit();
    openMenu();
    engine::clearHeadlessAudioCalls();
    press(menu.*c.first);
    if (c.then) press(menu.*c.then);
    frames(60);  // a background load has long taken over by now
    const bool inMenu = engine::SceneManager::activeSceneName() == menuScene;
    const std::string opened = opener.opened(c.expected.storeOpened);
    const Outcome got{engine::SceneManager::activeSceneName(),
                      SavedKeys::audioStatus(),
                      SavedKeys::soundStatus(),
                      engine::Application::quitRequested(),
                      inMenu && menu.resetPanel.activeInHierarchy(),
                      SavedKeys::level(),
                      SavedKeys::coinCount(),
                      SavedKeys::infiniteLevel(),
                      opened == "https://store.example/jellyrun\n",
                      clicks()};
    EXPECT_EQ(got, c.expected) << "links opened: \"" << opened << "\"";
    EXPECT_EQ(MainMenu::AudioEnabled, c.expected.music) << "the music flag follows the saved setting";
    EXPECT_EQ(MainMenu::SoundEnabled, c.expected.sound) << "the sound flag follows the saved setting";
    if (inMenu) {
      EXPECT_EQ(textureOf(menu.musicToggle), c.expected.music ? "music_on" : "music_off");
      EXPECT_EQ(textureOf(menu.soundToggle), c.expected.sound ? "sound_on" : "sound_off");
    }
  }
}

// Without a pointer: Enter or a gamepad's south button plays as the tap band
// does, and Esc or the east button answers No to the reset question; the
// menu's hand shows the key or button that plays.
TEST_F(MenuSceneTest, KeysAndAGamepadPlayAndAnswerNoWithoutAPointer) {
  const std::string gameScene = jelly::kGameScene;
  struct Case {
    const char* key;
    const char* another;  // another key of the same device, which does not play
    const char* hand;     // the hand's icon once the device was used
  };
  for (const Case& c : {Case{"enter", "up", "key_enter"}, Case{"pad_south", "pad_up", "pad_south"}}) {
    SCOPED_TRACE(c.key);
    openMenu();
    engine::GameObject hand = engine::FindIncludingInactive("TapHand");
    engine::Input::assumeDevice(engine::InputDevice::Touch);
    frames(1);
    EXPECT_EQ(textureOf(hand), "tap_hand");
    engine::Input::injectKey(c.another, true);
    frames(1);
    EXPECT_EQ(textureOf(hand), c.hand);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), jelly::kMenuScene);
    engine::Input::injectKey(c.key, true);
    frames(60);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), gameScene);
    EXPECT_EQ(SavedKeys::infiniteLevel(), SavedKeys::kNumberedLevels);
  }
  for (const char* no : {"escape", "pad_east"}) {
    SCOPED_TRACE(no);
    openMenu();
    press(menu.reset);
    ASSERT_TRUE(menu.resetPanel.activeInHierarchy());
    engine::Input::injectKey("enter", true);  // no play behind the question
    engine::Input::injectKey(no, true);
    frames(2);
    EXPECT_FALSE(menu.resetPanel.activeInHierarchy());
    EXPECT_EQ(SavedKeys::level(), 5) << "No keeps the progress";
    frames(60);
    EXPECT_NE(engine::SceneManager::activeSceneName(), gameScene);
  }
  engine::Input::assumeDevice(engine::InputDevice::Touch);
}

}  // namespace
}  // namespace scenetest
