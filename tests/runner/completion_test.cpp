// The end of a level: progress saved, compliment and confetti, the coins
// settled, the events, the return to the menu; the endless mode; contacts.
#include <string>

#include "game_data/saved_keys.h"
#include "levels/level_management.h"
#include "platform/collider.h"
#include "platform/scene_manager.h"
#include "runner/run_fixture.h"

namespace runtest {
namespace {

using Kind = jelly::ObjectTypeDefinitions::ItemType;
namespace keys = jelly::SavedKeys;

// Makes a run reach its goal by writing the coin count straight into the creator or by riding over
// a real coin, then reads the outcome from scene objects, saved keys and recorded events. The goal
// is checked inside a frame, so a test that sets the count has to run at least one more frame
// before it looks at the result.
class CompletionTest : public RunFixture {
 protected:
  std::string childText(int child) {
    return scene.levelComplete.transform().GetChild(child).gameObject().GetComponent<engine::Text>()->text;
  }
  // Looks at root objects only and compares the whole name, so callers pass the "(Clone)" suffix
  // too, and a copy parented to another object is not counted.
  int liveCopiesNamed(const std::string& name) {
    int count = 0;
    for (engine::GameObject root : engine::GetRootGameObjects())
      if (root.name() == name) ++count;
    return count;
  }
  // Collects one real coin placed just ahead of the jelly.
  void collectCoin() {
    placeItemAhead(Kind::IT_Coin, jellyLane(), 1);
    const int before = creator().coinValue;
    // Stops in the very frame that raises the count, so a caller can still see the state before
    // the next check. The 120-frame bound turns a missed coin into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 120 && creator().coinValue == before; ++i) ride(1);
    ASSERT_EQ(creator().coinValue, before + 1);
  }
};

TEST_F(CompletionTest, ReachingTheCoinTargetCompletesTheLevel) {
  startRun({.level = 7});  // coin target 30, speed 9.5
  keys::setCoinCount("10");
  // One short of the target, so the single real coin makes 29 + 1 = 30.
  creator().coinValue = 29;
  collectCoin();
  EXPECT_FALSE(scene.levelComplete.activeSelf()) << "the check ran before the coin this frame";
  ride(1);

  ASSERT_TRUE(scene.levelComplete.activeSelf());
  EXPECT_TRUE(scene.levelCompletedBackground.activeSelf());
  EXPECT_EQ(keys::level(), 8);
  EXPECT_EQ(keys::lastLevel(), 7);
  EXPECT_EQ(keys::lastCoinCount(), 30);
  EXPECT_FLOAT_EQ(keys::lastSpeed(), 9.5f);
  EXPECT_EQ(creator().coinValue, 0);
  // The saved total becomes 10 + 1, not 10 + 30: the 29 was written to coinValue alone, and only
  // the collected coin also went into the count of unsaved gains.
  EXPECT_EQ(keys::coinCount(), "11") << "the coin gained since the last saving is settled";

  EXPECT_TRUE(scene.levelText.activeSelf());
  EXPECT_EQ(jelly().LevelText->text, "LEVEL 7");
  const std::string compliment(jelly::LevelManagement::LEVEL_COMPLETED_TEXT[7]);
  EXPECT_EQ(childText(0), compliment);
  EXPECT_EQ(childText(1), compliment);
  EXPECT_FALSE(jelly().trainerEnabled);
  EXPECT_TRUE(jelly().forcedApplied);

  const auto completes = eventsWithStatus("complete");
  ASSERT_EQ(completes.size(), 1u);
  EXPECT_EQ(completes[0].names[1], "Level_7");
  EXPECT_EQ(completes[0].score, 30) << "the run's coins, read before they are reset";

  EXPECT_EQ(liveCopiesNamed("confetti(Clone)"), 1);
  EXPECT_FALSE(jelly::Player::confettiFlag);
}

TEST_F(CompletionTest, CompletedJellyStandsStillAndTheMenuReturnsThreeSecondsLater) {
  startRun({.level = 7});
  // Gets the jelly past its stand-still at the start, so that the unchanged position below is due
  // to the completion.
  ride(60);
  creator().coinValue = 30;
  ride(1);
  ASSERT_TRUE(scene.levelComplete.activeSelf());
  const float t = jelly().distanceTravelled;
  const engine::Vec3 at = jelly().transform().position();
  ride(170);
  EXPECT_EQ(jelly().distanceTravelled, t);
  EXPECT_EQ(jelly().transform().position(), at);
  // No second completion in the same scene.
  creator().coinValue = 30;
  // The completion had reset the coins to 0; refilling them gives the check a reached goal to act
  // on again.
  ride(5);
  EXPECT_EQ(eventsWithStatus("complete").size(), 1u);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Game");
  // 170 + 5 = 175 frames have passed and the game scene still stands; ten more make 185, past the
  // 180.
  frames(10);  // 3 s = 180 frames after the completion
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu");
}

TEST_F(CompletionTest, ComplimentIsTheLevelNumberModuloTheListsLength) {
  struct Case {
    int level, index;
  };
  // Levels 29 and 30 pin the list's length to 29: 29 % 29 = 0 and 30 % 29 = 1, while 7 stays 7.
  for (const Case c : {Case{1, 1}, Case{7, 7}, Case{29, 0}, Case{30, 1}}) {
    startRun({.level = c.level});
    // Takes the goal from the level itself, so the cases need not know each level's target.
    creator().coinValue = jelly().Currentlevel->CoinCount();
    ride(1);
    EXPECT_EQ(childText(1), std::string(jelly::LevelManagement::LEVEL_COMPLETED_TEXT[c.index])) << "level " << c.level;
  }
}

TEST_F(CompletionTest, ConfettiShowsOncePerVisitToTheMenu) {
  startRun({.level = 2});
  creator().coinValue = 20;
  ride(1);
  EXPECT_EQ(liveCopiesNamed("confetti(Clone)"), 1);
  startRun({.level = 3});  // the menu did not run in between
  creator().coinValue = 20;
  ride(1);
  // Without this, a level that was not completed would also show no confetti and the next check
  // would pass for the wrong reason.
  ASSERT_TRUE(scene.levelComplete.activeSelf());
  EXPECT_EQ(liveCopiesNamed("confetti(Clone)"), 0);
}

TEST_F(CompletionTest, CrashedRunNeverCompletes) {
  startRun({.level = 7});
  creator().onHitObstacle(-1, 1, false, true);  // no wall has kind -1
  ASSERT_TRUE(jelly::ObstacleCreator::gameOverFlag);
  // Set only after the crash, so the reached goal meets a run that is already over.
  creator().coinValue = 30;
  frames(20);
  EXPECT_FALSE(scene.levelComplete.activeSelf());
  EXPECT_EQ(keys::level(), 7);
  EXPECT_TRUE(eventsWithStatus("complete").empty());
}

// The endless mode's "∞" stands in the level label at the top, never in the
// big label over the track ahead.
TEST_F(CompletionTest, EndlessModeShowsInfinityInTheLevelLabelAndStoresNoProgress) {
  startRun({.level = 4, .endless = true});
  creator().coinValue = 500;
  ride(3);
  EXPECT_EQ(jelly().MainScreenLevelText->text, "LEVEL ∞");
  EXPECT_FALSE(scene.levelText.activeSelf());
  EXPECT_FALSE(scene.levelComplete.activeSelf());
  EXPECT_EQ(keys::level(), 4);
  EXPECT_EQ(keys::lastLevel(), 1) << "still the default";
  EXPECT_EQ(keys::lastCoinCount(), 15);
  EXPECT_TRUE(eventsWithStatus("complete").empty());
}

TEST_F(CompletionTest, TouchingARedObstacleRemovesItAndNothingElse) {
  startRun();
  engine::GameObject red = engine::CreateTemplate("obstacleRed");
  red.AddComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
  engine::GameObject other = engine::CreateTemplate("obstacle");
  // Same collider as the red one, so the two objects differ only in name.
  other.AddComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
  const engine::Vec3 at = jelly().transform().position() + engine::Vec3(0.25f, 0.3f, 0);
  engine::GameObject redCopy = engine::Instantiate(red, at, engine::Quat(1, 0, 0, 0));
  engine::GameObject otherCopy = engine::Instantiate(other, at, engine::Quat(1, 0, 0, 0));
  // Destroyed objects go at the end of a frame, so the handle can turn false only once frames have
  // run.
  frames(2);
  EXPECT_FALSE(redCopy);
  EXPECT_TRUE(otherCopy);
}

}  // namespace
}  // namespace runtest
