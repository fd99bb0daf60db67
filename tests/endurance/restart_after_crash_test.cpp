// A player who taps the restart control while the game-over screen shows,
// then plays on: the program's own scenes, played by the autopilot through
// the ordinary input. The crashed run settles and returns to the menu, and
// the next run completes the level and saves its coins.
#include <memory>

#include <gtest/gtest.h>

#include "endurance/autopilot_game.h"
#include "game_data/saved_keys.h"
#include "obstacles/obstacle.h"
#include "obstacles/obstacle_creator.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "runner/player.h"
#include "scenes/scene_registry.h"
#include "screens/game_manager.h"
#include "screens/pause.h"
#include "track/arc_segment.h"

namespace {

using jelly::ObstacleCreator;

class RestartAfterCrashTest : public ::testing::Test {
 protected:
  void SetUp() override { game_.open(5, false); }
  void TearDown() override { game_.close(); }

  void frame() { game_.frame(); }
  jelly::Player* jelly() { return endurancetest::AutopilotGame::jelly(); }
  int completions() const {
    int n = 0;
    for (const auto& e : engine::AnalyticsService::events()) n += e.status == "complete";
    return n;
  }

  endurancetest::AutopilotGame game_;
};

TEST_F(RestartAfterCrashTest, RestartTappedDuringGameOverThenPlayingOnCompletesTheLevelAndSavesItsCoins) {
  // Into the first run; then no wall fits the jelly's figure until it crashes.
  for (int i = 0; i < 3600 && !(jelly() && jelly()->currentArc); ++i) frame();
  ASSERT_TRUE(jelly() && jelly()->currentArc) << "the autopilot never started a run";
  for (int i = 0; i < 3600 && !ObstacleCreator::gameOverFlag; ++i) {
    for (engine::GameObject wall : ObstacleCreator::instance->nearestObstacle.obstacles)
      if (auto* w = wall.GetComponent<jelly::Obstacle>()) w->mType = jelly()->shownFigure() == 0 ? 1 : 0;
    frame();
  }
  ASSERT_TRUE(ObstacleCreator::gameOverFlag);

  // The player taps where restart stands on the game-over screen, and the
  // restart reaches the run manager (as the restart question's yes does).
  engine::GameObject restart = engine::FindIncludingInactive("RestartButton");
  ASSERT_TRUE(restart);
  const engine::Rect r = restart.GetComponent<engine::RectTransform>()->screenRect();
  const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
  engine::Input::injectTouch(3, engine::TouchPhase::Began, at);
  frame();
  engine::Input::injectTouch(3, engine::TouchPhase::Ended, at);
  frame();
  jelly::GameManager::instance->restartLevel();
  frame();

  // The autopilot plays on until a level is completed.
  for (int i = 0; i < 90 * 60 && completions() == 0; ++i) frame();
  ASSERT_EQ(completions(), 1) << "no level was completed after the restart";
  EXPECT_EQ(jelly::SavedKeys::level(), 2);
  EXPECT_EQ(jelly::SavedKeys::lastLevel(), 1);
  EXPECT_GE(jelly::SavedKeys::parsedCoinCount(), 15) << "the completed run's coins were not saved";
  const auto& scenes = engine::SceneManager::loadHistory();
  ASSERT_GE(scenes.size(), 4u);
  EXPECT_EQ(scenes[2], jelly::kMenuScene) << "the crashed run returns to the menu";
}

}  // namespace
