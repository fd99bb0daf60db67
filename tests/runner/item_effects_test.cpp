// What collected items do to the jelly: speed changes and reversed steering
// on one shared timer, the free pass of a heart, and the blinking icon.
#include "obstacles/obstacle.h"
#include "runner/run_fixture.h"

namespace runtest {
namespace {

using Kind = jelly::ObjectTypeDefinitions::ItemType;

class ItemEffectsTest : public RunFixture {
 protected:
  // Puts an item in the jelly's lane just ahead and rides until it is taken.
  void collect(int kind) {
    const auto placed = placeItemAhead(kind, jellyLane(), 1);
    // Still queued: not reached yet (arcs laid meanwhile queue items of their own).
    auto queued = [&] {
      for (const auto& item : creator().items)
        if (item.instance == placed.instance && item.centerPosition == placed.centerPosition) return true;
      return false;
    };
    for (int i = 0; i < 120 && queued(); ++i) ride(1);
    ASSERT_FALSE(queued()) << "the item was not reached";
  }
};

TEST_F(ItemEffectsTest, TimedEffectsShareOneTimer) {
  startRun({.level = 4});  // base speed 8
  collect(Kind::IT_SpeedUp);
  ride(1);
  EXPECT_FLOAT_EQ(jelly().Speed, 8 * 1.35f);  // 10.8
  EXPECT_EQ(jelly().activeItemIcon, scene.speedUpIcon);
  ride(240);  // 4 seconds later
  EXPECT_FLOAT_EQ(jelly().Speed, 8 * 1.35f);

  collect(Kind::IT_SpeedDown);
  ride(1);
  EXPECT_FLOAT_EQ(jelly().Speed, 8 * 0.65f);  // 5.2: the later factor replaces the earlier
  EXPECT_EQ(jelly().activeItemIcon, scene.speedDownIcon);
  EXPECT_FALSE(scene.speedUpIcon.activeSelf()) << "only the later icon shows";
  ride(585);  // just under 10 seconds after the speed-down
  EXPECT_FLOAT_EQ(jelly().Speed, 8 * 0.65f);
  ride(20);
  EXPECT_FLOAT_EQ(jelly().Speed, 8);
  EXPECT_FALSE(jelly().timerActive);
  EXPECT_FALSE(jelly().activeItemIcon);
  EXPECT_FALSE(scene.speedDownIcon.activeSelf());
}

TEST_F(ItemEffectsTest, ReverseTurnsTheSwipesAroundUntilTheTimerRunsOut) {
  startRun();
  collect(Kind::IT_Reverse);
  EXPECT_EQ(jelly().reverseValue, -1);
  EXPECT_FLOAT_EQ(jelly().SpeedItemEffect, 1) << "the speed is not touched";
  EXPECT_EQ(jelly().activeItemIcon, scene.reverseIcon);
  swipeRightOnce();
  EXPECT_EQ(jelly().roadPosition, -1) << "a swipe right moves left";
  ride(610);
  EXPECT_EQ(jelly().reverseValue, 1);
  swipeRightOnce();
  EXPECT_EQ(jelly().roadPosition, 0);
}

TEST_F(ItemEffectsTest, ItemIconBlinksEveryHalfSecond) {
  startRun();
  collect(Kind::IT_SpeedUp);
  EXPECT_TRUE(scene.speedUpIcon.activeSelf());
  // The blink flips the icon once its timer passes 0.5 s.
  int flips = 0;
  bool shown = true;
  for (int i = 0; i < 130; ++i) {
    ride(1);
    if (scene.speedUpIcon.activeSelf() != shown) {
      shown = !shown;
      ++flips;
    }
  }
  EXPECT_GE(flips, 3);
  EXPECT_LE(flips, 4);
}

TEST_F(ItemEffectsTest, HeartCarriesTheJellyThroughAnyWall) {
  startRun();
  collect(Kind::IT_Heart);
  EXPECT_TRUE(jelly().Immortal);
  // The protected row is rebuilt in the plain look.
  for (engine::GameObject wall : creator().nearestObstacle.obstacles)
    EXPECT_TRUE(wall.GetComponent<jelly::Obstacle>()->isEmpty);
  // A row that does not fit the jelly at all.
  const int judged = creator().obstacleHitCount;
  const int wrong = jelly().shownFigure() == 18 ? 0 : 18;
  for (int i = 0; i < 1200 && creator().obstacleHitCount == judged; ++i) {
    setNearestRowKinds(wrong, wrong, wrong);
    frames(1);
  }
  EXPECT_EQ(creator().obstacleHitCount, judged + 1);
  EXPECT_FALSE(jelly::ObstacleCreator::gameOverFlag);
  EXPECT_FALSE(jelly().Immortal) << "one pass only";
}

TEST_F(ItemEffectsTest, RandomItemGivesOneOfTheFourEffects) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    startRun({.seed = seed});
    collect(Kind::IT_Random);
    const jelly::Player& p = jelly();
    const bool speedUp = p.SpeedItemEffect == 1.35f, speedDown = p.SpeedItemEffect == 0.65f;
    const bool reverse = p.reverseValue == -1;
    EXPECT_EQ(speedUp + speedDown + reverse + p.Immortal, 1) << "seed " << seed;
  }
}

TEST_F(ItemEffectsTest, CoinsLeaveTheJellyAlone) {
  startRun();
  collect(Kind::IT_Coin);
  EXPECT_FALSE(jelly().timerActive);
  EXPECT_FALSE(jelly().Immortal);
  EXPECT_EQ(creator().coinValue, 1);
}

// From the crash on: through the burst and the game-over panel after it.
TEST_F(ItemEffectsTest, TimerStandsStillDuringTheGameOverScreen) {
  startRun();
  collect(Kind::IT_SpeedUp);
  creator().onHitObstacle(-1, jelly().roadPosition + 1, false, true);  // no wall has kind -1: a crash
  frames(1);
  const float left = jelly().ItemEffectTimer;
  frames(30);
  ASSERT_TRUE(scene.gameOverSingle.activeSelf());
  EXPECT_EQ(jelly().ItemEffectTimer, left);
  EXPECT_EQ(jelly().Speed, 0);
}

}  // namespace
}  // namespace runtest
