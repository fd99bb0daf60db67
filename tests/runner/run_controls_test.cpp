// The run's on-screen controls and the moments around them, in the program's
// own scenes: pause and restart while the game-over screen shows, a new game
// scene after a crash, and steering while paused or across a pause.
#include <string>

#include <gtest/gtest.h>

#include "game_data/saved_keys.h"
#include "obstacles/obstacle.h"
#include "obstacles/obstacle_creator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "runner/player.h"
#include "scenes/scene_registry.h"
#include "screens/game_manager.h"
#include "screens/pause.h"

namespace {

using jelly::ObstacleCreator;
using jelly::Pause;
using jelly::Player;

class RunControlsTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    engine::PlayerPrefs::useMemory();
    engine::Engine::reset();
    engine::Screen::setSize(540, 960);
    engine::Random::seed(3);
    ObstacleCreator::gameOverFlag = false;
    Pause::isPaused = false;
    jelly::registerScenes();
    startGame();
  }
  void TearDown() override {
    engine::Engine::reset();
    engine::SceneManager::clearRegistry();
    engine::Time::setTimeScale(1);
    Pause::isPaused = false;
    ObstacleCreator::gameOverFlag = false;
    engine::PlayerPrefs::useMemory();
    engine::Log::setPrintLevel(engine::LogLevel::Info);
  }

  void startGame() {
    engine::SceneManager::loadNow(jelly::kGameScene);
    frames(40);  // the run starts, and the jelly waits half a second
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::frame(1.0f / 60);
  }

  Player& jelly() { return *engine::Find("Player").GetComponent<Player>(); }
  ObstacleCreator& creator() { return *ObstacleCreator::instance; }
  size_t scenesLoaded() const { return engine::SceneManager::loadHistory().size(); }

  // A finger down and up where the named control stands (shown or hidden),
  // one frame each.
  void tapControl(const char* name) {
    engine::GameObject control = engine::FindIncludingInactive(name);
    ASSERT_TRUE(control) << name;
    const engine::Rect r = control.GetComponent<engine::RectTransform>()->screenRect();
    tapAt({r.x + r.width / 2, r.y + r.height / 2});
  }
  void tapAt(engine::Vec2 at) {
    engine::Input::injectTouch(3, engine::TouchPhase::Began, at);
    frames(1);
    engine::Input::injectTouch(3, engine::TouchPhase::Ended, at);
    frames(1);
  }

  // Gives every wall of the nearest row a kind the jelly does not show and
  // rides into it.
  void crashIntoTheNextRow() {
    for (int i = 0; i < 1200 && !ObstacleCreator::gameOverFlag; ++i) {
      for (engine::GameObject wall : creator().nearestObstacle.obstacles)
        if (auto* w = wall.GetComponent<jelly::Obstacle>()) w->mType = jelly().shownFigure() == 0 ? 1 : 0;
      frames(1);
    }
    ASSERT_TRUE(ObstacleCreator::gameOverFlag) << "the jelly never reached the row";
  }
};

TEST_F(RunControlsTest, PauseAndRestartDoNothingWhileTheGameOverScreenShows) {
  crashIntoTheNextRow();
  const size_t loaded = scenesLoaded();
  // The controls, and what they call: the restart question's yes, the P key.
  tapControl("RestartButton");
  jelly::GameManager::instance->restartLevel();
  frames(1);
  EXPECT_EQ(scenesLoaded(), loaded) << "the game was reloaded";
  tapControl("PauseButton");
  engine::Input::injectKey("p", true);
  frames(1);
  engine::FindIncludingInactive("PauseButton").GetComponent<Pause>()->pauseGame();  // as any caller of the toggle
  EXPECT_FALSE(Pause::isPaused);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  // The game-over screen runs out by itself, 1.1 s after the crash.
  frames(70);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), jelly::kMenuScene);
}

TEST_F(RunControlsTest, AGameSceneLoadedAfterACrashPlaysANewRunThatCanComplete) {
  crashIntoTheNextRow();
  startGame();  // as the restart control or --scene Game load it
  EXPECT_FALSE(ObstacleCreator::gameOverFlag) << "the new run starts crashed";
  jelly::SavedKeys::setCoinCount("40");
  creator().coinValue = creator().totalCoinCount = 15;  // level 1's target
  frames(1);
  EXPECT_EQ(jelly::SavedKeys::level(), 2) << "the level was not completed";
  EXPECT_EQ(jelly::SavedKeys::coinCount(), "55");
}

TEST_F(RunControlsTest, WhilePausedSteeringIsIgnoredAndNotKeptForTheResume) {
  const int lane = jelly().roadPosition, turn = jelly().mTypeIndex;
  tapControl("PauseButton");
  ASSERT_TRUE(Pause::isPaused);
  struct Steer {
    const char* what;
    void (*act)(RunControlsTest&);
  };
  const Steer steers[] = {
      {"a tap on the right half", [](RunControlsTest& t) { t.tapAt({450, 300}); }},
      {"a tap on the left half", [](RunControlsTest& t) { t.tapAt({90, 300}); }},
      {"a swipe right",
       [](RunControlsTest& t) {
         engine::Input::injectTouch(3, engine::TouchPhase::Began, {270, 300});
         t.frames(1);
         engine::Input::injectTouch(3, engine::TouchPhase::Moved, {370, 300});
         t.frames(1);
         engine::Input::injectTouch(3, engine::TouchPhase::Ended, {370, 300});
         t.frames(1);
       }},
      {"keys", [](RunControlsTest& t) {
         for (const char* key : {"w", "s", "up", "right", "d", "left"}) {
           engine::Input::injectKey(key, true);
           t.frames(1);
         }
       }},
  };
  for (const Steer& s : steers) {
    SCOPED_TRACE(s.what);
    s.act(*this);
    EXPECT_EQ(jelly().roadPosition, lane);
    EXPECT_EQ(jelly().mTypeIndex, turn);
  }
  // A touch that begins while paused and ends after the resume is no tap either.
  engine::Input::injectTouch(4, engine::TouchPhase::Began, {450, 300});
  frames(1);
  Pause* pause = engine::Find("PauseButton").GetComponent<Pause>();
  pause->pauseGame();
  ASSERT_FALSE(Pause::isPaused);
  engine::Input::injectTouch(4, engine::TouchPhase::Ended, {450, 300});
  frames(20);
  EXPECT_EQ(jelly().roadPosition, lane);
  EXPECT_EQ(jelly().roadPositionOffset, static_cast<float>(lane)) << "no lane change was waiting";
  EXPECT_EQ(jelly().mTypeIndex, turn);
  // Steering works again.
  tapAt({450, 300});
  EXPECT_EQ(jelly().v, 1);
}

// A finger already down when the pause comes (from the keyboard, so the
// finger is not on a control) is forgotten: lifted after the resume, it is no
// tap.
TEST_F(RunControlsTest, ATouchUnderWayWhenThePauseComesIsNoTapAfterTheResume) {
  const int turn = jelly().mTypeIndex;
  auto pressP = [this] {
    engine::Input::injectKey("p", true);
    frames(1);
    engine::Input::injectKey("p", false);
    frames(1);
  };
  engine::Input::injectTouch(5, engine::TouchPhase::Began, {450, 300});
  frames(1);
  pressP();
  ASSERT_TRUE(Pause::isPaused);
  pressP();
  ASSERT_FALSE(Pause::isPaused);
  engine::Input::injectTouch(5, engine::TouchPhase::Ended, {450, 300});
  frames(1);
  EXPECT_EQ(jelly().v, 0);
  frames(20);
  EXPECT_EQ(jelly().mTypeIndex, turn);
}

}  // namespace
