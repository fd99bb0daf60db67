// Two rules of the run's coins the player sees: the counter never shows more
// than the level's goal, and a crash drops the coins gained since the last
// saving.
#include <string>

#include "game_data/saved_keys.h"
#include "platform/ui.h"
#include "runner/run_fixture.h"

namespace runtest {
namespace {

class CoinRulesTest : public RunFixture {};

TEST_F(CoinRulesTest, TheCounterStopsAtTheLevelsGoal) {
  startRun({.level = 7});  // goal 30
  const struct {
    int coins;
    const char* shown;
  } cases[] = {{0, "0/30"}, {29, "29/30"}, {30, "30/30"}, {31, "30/30"}, {75, "30/30"}};
  for (const auto& c : cases) {
    creator().coinValue = c.coins;
    creator().refreshCoinLabel();
    EXPECT_EQ(scene.coinText.GetComponent<engine::Text>()->text, c.shown) << c.coins << " coins";
  }
}

TEST_F(CoinRulesTest, ACrashDropsTheCoinsGainedSinceTheLastSaving) {
  startRun({.level = 3});
  jelly::SavedKeys::setCoinCount("10");
  ride(40);
  creator().coinValue = creator().totalCoinCount = 4;  // gained since the last saving
  creator().onHitObstacle(-1, jelly().roadPosition + 1, false, true);  // no wall has kind -1: a crash
  ASSERT_TRUE(jelly::ObstacleCreator::gameOverFlag);
  frames(180);  // the game-over screen runs out and the menu returns
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu");
  EXPECT_EQ(jelly::SavedKeys::coinCount(), "10");
}

}  // namespace
}  // namespace runtest
