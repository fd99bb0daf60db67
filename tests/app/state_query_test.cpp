// The page's view of the game says what the screen shows, on the real scenes:
// the endless run's level is the "∞" of its label, a crash is over once the
// menu is back, and under the restart question only its answers can be pressed.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/state_query.h"
#include "game_data/saved_keys.h"
#include "game_data/scene_names.h"
#include "obstacles/obstacle_creator.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "scenes/game_state.h"
#include "scenes/scene_registry.h"
#include "scenes/scene_test_support.h"

namespace apptest {
namespace {

namespace SavedKeys = jelly::SavedKeys;

class StateQueryTest : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    jelly::registerScenes();
  }
  void TearDown() override {
    SceneTest::TearDown();
    engine::Log::setPrintLevel(engine::LogLevel::Info);
  }
  void startRun(int infiniteLevel) {
    SavedKeys::setLevel(2);
    SavedKeys::setInfiniteLevel(infiniteLevel);
    engine::SceneManager::loadNow(jelly::kGameScene);
    frames(2);
  }
  void press(const char* name) {
    engine::GameObject control = engine::Find(name);
    ASSERT_TRUE(control) << name;
    SceneTest::press(control);
  }
  static nlohmann::json state() { return jelly::describeGameState(0, engine::SceneManager::activeSceneName()); }
  static std::vector<std::string> controls() {
    std::vector<std::string> names = state()["controls"].get<std::vector<std::string>>();
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(StateQueryTest, TheLevelIsTheOneTheScreenShows) {
  startRun(SavedKeys::kEndlessMode);
  EXPECT_EQ(state()["level"], "∞");
  startRun(SavedKeys::kNumberedLevels);
  EXPECT_EQ(state()["level"], 2);
}

TEST_F(StateQueryTest, ACrashIsOverOnceTheMenuIsBack) {
  startRun(SavedKeys::kNumberedLevels);
  EXPECT_FALSE(state()["gameOver"]);
  jelly::ObstacleCreator::instance->onHitObstacle(/*type=*/-1, /*position=*/1, /*immortal=*/false, /*onTheRoad=*/true);
  frames(1);
  EXPECT_TRUE(state()["gameOver"]);
  for (int i = 0; i < 120 && engine::SceneManager::activeSceneName() != jelly::kMenuScene; ++i) frames(1);
  ASSERT_EQ(state()["scene"], jelly::kMenuScene);
  EXPECT_FALSE(state()["gameOver"]) << "the menu shows no crash";
}

TEST_F(StateQueryTest, UnderTheRestartQuestionOnlyItsAnswersCanBePressed) {
  startRun(SavedKeys::kNumberedLevels);
  const std::vector<std::string> running = controls();
  EXPECT_TRUE(std::find(running.begin(), running.end(), "PauseButton") != running.end());
  EXPECT_TRUE(std::find(running.begin(), running.end(), "RestartButton") != running.end());
  press("RestartButton");
  EXPECT_EQ(controls(), (std::vector<std::string>{"NoButton", "YesButton"}));
  press("NoButton");
  EXPECT_EQ(controls(), running);
}

// The menu's reset question covers the menu's controls, shown behind it:
// only its answers are listed, until it is answered.
TEST_F(StateQueryTest, UnderTheMenusResetQuestionOnlyItsAnswersCanBePressed) {
  engine::SceneManager::loadNow(jelly::kMenuScene);
  frames(2);
  const std::vector<std::string> menu = controls();
  EXPECT_TRUE(std::find(menu.begin(), menu.end(), "TapToPlay") != menu.end());
  press("ResetButton");
  EXPECT_EQ(controls(), (std::vector<std::string>{"NoButton", "YesButton"}));
  press("NoButton");
  EXPECT_EQ(controls(), menu);
}

}  // namespace
}  // namespace apptest
