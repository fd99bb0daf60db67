// Every screen by a gamepad alone, in the program's own scenes, through
// scripted pad lines: play from the menu, pause and resume, the restart
// question asked and answered both ways, the reset question answered No,
// and a run that ends by itself back in the menu.
#include <map>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "game_data/saved_keys.h"
#include "game_data/scene_names.h"
#include "obstacles/obstacle_creator.h"
#include "platform/focus.h"
#include "scene_test_support.h"
#include "scenes/scene_registry.h"
#include "screens/pause.h"

namespace scenetest {
namespace {

using jelly::Pause;
namespace SavedKeys = jelly::SavedKeys;

class GamepadScreensTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    jelly::registerScenes();
    SavedKeys::setLevel(3);
    SavedKeys::setLastLevel(2);
    engine::SceneManager::loadNow(jelly::kMenuScene);
    frames(1);
  }
  void TearDown() override {
    engine::SceneManager::clearRegistry();
    SceneTest::TearDown();
  }
  // Presses and releases a pad button, a frame each, through a scripted line.
  void pad(const std::string& button) {
    std::vector<jelly::ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(jelly::parseInputScript("0 pad press " + button + "\n1 pad release " + button + "\n", events, error))
        << error;
    jelly::InputScriptPlayer player(std::move(events));
    for (long f = 0; f < 2; ++f) {
      player.feed(f);
      frames(1);
    }
  }
  std::string scene() const { return engine::SceneManager::activeSceneName(); }
  size_t gameLoads() const {
    size_t n = 0;
    for (const std::string& s : engine::SceneManager::loadHistory()) n += s == jelly::kGameScene;
    return n;
  }
  bool questionOpen() {
    engine::GameObject q = engine::FindIncludingInactive("RestartQuestion");
    return q && q.activeInHierarchy();
  }
};

TEST_F(GamepadScreensTest, ARunFromTheMenuToItsEndByAGamepadAlone) {
  pad("south");
  frames(60);
  ASSERT_EQ(scene(), jelly::kGameScene) << "the south button plays";
  EXPECT_FALSE(engine::Focus::enabled()) << "in the run the d-pad steers";

  pad("start");
  ASSERT_TRUE(Pause::isPaused);
  pad("south");
  EXPECT_FALSE(Pause::isPaused) << "the focus starts on resume";
  pad("start");
  pad("east");
  EXPECT_FALSE(Pause::isPaused) << "the east button goes back to the run";

  pad("back");
  ASSERT_TRUE(questionOpen()) << "the back button asks to restart";
  EXPECT_TRUE(Pause::isPaused);
  pad("south");
  EXPECT_FALSE(questionOpen()) << "the focus starts on No";
  EXPECT_FALSE(Pause::isPaused);
  EXPECT_EQ(gameLoads(), 1u);
  pad("back");
  pad("east");
  EXPECT_FALSE(questionOpen()) << "the east button answers No";
  pad("back");
  pad("left");  // shows the focus on No
  pad("left");  // moves it to Yes
  pad("south");
  frames(2);
  EXPECT_EQ(gameLoads(), 2u) << "Yes restarts the run";
  EXPECT_FALSE(Pause::isPaused);

  // Unsteered, the run meets a wall and returns to the menu by itself.
  for (int i = 0; i < 60 * 60 && scene() == jelly::kGameScene; ++i) frames(1);
  EXPECT_EQ(scene(), jelly::kMenuScene);
  frames(1);  // the menu starts
  EXPECT_TRUE(engine::Focus::enabled()) << "the menu is by keys again";
}

// Each control of the menu is reached from the play band by d-pad presses
// alone, and the reset question opened that way is answered No.
TEST_F(GamepadScreensTest, EveryMenuControlIsReachedByTheDpadAndTheResetQuestionAnsweredNo) {
  // The focus after the d-pad presses `path`, from a fresh menu.
  auto after = [this](const std::vector<std::string>& path) {
    engine::SceneManager::loadNow(jelly::kMenuScene);
    frames(1);
    pad("up");  // the first press shows where the focus stands
    for (const std::string& way : path) pad(way);
    return engine::Focus::focused() ? engine::Focus::focused().name() : std::string();
  };
  std::map<std::string, std::vector<std::string>> pathTo{{after({}), {}}};
  std::vector<std::string> frontier{pathTo.begin()->first};
  while (!frontier.empty()) {
    std::vector<std::string> next;
    for (const std::string& from : frontier)
      for (const char* way : {"up", "down", "left", "right"}) {
        std::vector<std::string> path = pathTo[from];
        path.push_back(way);
        const std::string reached = after(path);
        if (!pathTo.count(reached)) {
          pathTo[reached] = path;
          next.push_back(reached);
        }
      }
    frontier = next;
  }
  std::vector<std::string> controls{"TapToPlay", "EndlessButton", "AudioButton", "SoundButton", "ResetButton"};
  if (engine::FindIncludingInactive("QuitButton")) controls.push_back("QuitButton");
  for (const std::string& name : controls) EXPECT_TRUE(pathTo.count(name)) << name << " is out of the d-pad's reach";
  ASSERT_TRUE(pathTo.count("ResetButton"));

  after(pathTo["ResetButton"]);
  pad("south");
  ASSERT_TRUE(engine::FindIncludingInactive("ResetPanel").activeInHierarchy());
  pad("east");
  EXPECT_FALSE(engine::FindIncludingInactive("ResetPanel").activeInHierarchy());
  EXPECT_EQ(SavedKeys::level(), 3) << "No keeps the progress";
  EXPECT_EQ(scene(), jelly::kMenuScene);
}

}  // namespace
}  // namespace scenetest
