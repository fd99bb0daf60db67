// The obstacle creator's creation and start: one instance, its pools, the
// screen objects it finds, the scene listing, and the queues' first heads.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "obstacles/test_scene.h"
#include "platform/analytics.h"
#include "platform/log.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using jelly::ObstacleCreator;
using Defs = jelly::ObjectTypeDefinitions;

// Loading the scene and running a frame are kept apart: after loadRunScene the creator has been
// created but not started, so tests can look at or alter its state in between. The first frame
// then starts it and lays the track.
class ObstacleCreatorTest : public jellytest::FigureTest {
 protected:
  void TearDown() override {
    // The sink installed by captureWarnings holds a pointer to this fixture, so it is removed
    // before the fixture goes away.
    engine::Log::setSink({});
    FigureTest::TearDown();
  }
  void loadRunScene() {
    loadScene([this] {
      scene = jellytest::buildRunScene(t);
    });
  }
  ObstacleCreator& creator() { return *scene.creator.GetComponent<ObstacleCreator>(); }
  // Warnings logged from here on.
  std::vector<std::string>& captureWarnings() {
    // Replaces the current sink, and messages of other levels are dropped. The returned reference
    // is to the live list, which goes on growing as warnings arrive.
    engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    return warnings;
  }

  jellytest::RunScene scene;
  std::vector<std::string> warnings;
};

// Adds up the stacks of all keys, so a check on it fixes the total but not how the objects are
// spread over the kinds.
size_t keyedPoolSize(const std::map<int, jelly::ObjectStack>& pool) {
  size_t n = 0;
  for (const auto& [key, stack] : pool) n += stack.size();
  return n;
}

TEST_F(ObstacleCreatorTest, CreationFillsTheFivePoolsAndFindsTheScreenObjects) {
  loadRunScene();
  ObstacleCreator& c = creator();
  EXPECT_EQ(ObstacleCreator::instance.get(), &c);

  // Fatal, because the lines below dereference each of these pools.
  ASSERT_TRUE(c.objectPoolBorder && c.objectPoolObstacle && c.objectPoolItem && c.objectPoolFloatingText &&
              c.objectPoolItemEffect);
  EXPECT_EQ(keyedPoolSize(c.objectPoolBorder->objectPool), 50u);
  EXPECT_EQ(keyedPoolSize(c.objectPoolObstacle->objectPool), 50u);
  EXPECT_EQ(c.objectPoolFloatingText->objectPool.size(), 50u);
  EXPECT_EQ(c.objectPoolItemEffect->objectPool.size(), 50u);
  // Coins, kind 0, have a larger stack of their own; the nine other kinds hold 10 each, which
  // makes another 90.
  EXPECT_EQ(c.objectPoolItem->objectPoolCoin.size(), 90u);
  for (int kind = 1; kind < Defs::IT_Count; ++kind) EXPECT_EQ(c.objectPoolItem->stackFor(kind)->size(), 10u);

  EXPECT_EQ(c.cameraWrapper, scene.cameraWrapper);
  EXPECT_EQ(c.player, scene.player);
  EXPECT_EQ(c.GameOver, scene.gameOver) << "found while inactive";
  EXPECT_EQ(c.Retry, scene.retry);
  EXPECT_EQ(c.Resume, scene.resume);
  EXPECT_EQ(c.itemList[0], t.item);
  EXPECT_EQ(c.itemList[1], t.item);
  EXPECT_EQ(c.itemList[2], t.item);
  EXPECT_FALSE(c.itemList[3]);
  EXPECT_EQ(scene.coinLabel.GetComponent<engine::Text>()->text, "0 / 15") << "level 1's coin goal";
}

TEST_F(ObstacleCreatorTest, TheCoinLabelShowsTheCurrentLevelsGoal) {
  jellytest::setCurrentLevel(4);
  loadRunScene();
  EXPECT_EQ(scene.coinLabel.GetComponent<engine::Text>()->text, "0 / 30");
}

TEST_F(ObstacleCreatorTest, ASecondCreatorRemovesItselfBeforeMakingAnything) {
  GameObject second;
  loadScene([&] {
    scene = jellytest::buildRunScene(t);
    second = engine::CreateObject("obstacleCreator2");
    second.AddComponent<ObstacleCreator>().borderPrefab = t.border;
  });
  // The component can still be read here because no frame has run since the load. The object
  // itself is gone only after the next frame, as the check below shows.
  const ObstacleCreator* duplicate = second.GetComponent<ObstacleCreator>();
  EXPECT_FALSE(duplicate->objectPoolBorder.has_value());
  frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(ObstacleCreator::instance.get(), &creator());
}

TEST_F(ObstacleCreatorTest, StartSetsTheLanesTheLevelAndTheRunsCounters) {
  jellytest::setCurrentLevel(12);
  loadRunScene();
  ObstacleCreator& c = creator();
  // Leftover values are planted between creation and start, so the checks below prove that the
  // start resets them and not merely that they began that way.
  c.totalCoinCount = 7;
  c.deleteItem.type = 3;
  c.onclickedResume = true;
  frames(1);
  // Neighbouring lanes are 0.5 apart, with x falling as the lane number rises; the middle lane is
  // at -0.2, not at 0.
  EXPECT_NEAR(glm::distance(c.positions[0], Vec3(0.3f, 0, 0)), 0, 1e-6);
  EXPECT_NEAR(glm::distance(c.positions[1], Vec3(-0.2f, 0, 0)), 0, 1e-6);
  EXPECT_NEAR(glm::distance(c.positions[2], Vec3(-0.7f, 0, 0)), 0, 1e-6);
  EXPECT_EQ(c.currentLevel, 12);
  EXPECT_EQ(c.totalCoinCount, 0);
  EXPECT_EQ(c.deleteItem.type, -1);
  EXPECT_FALSE(c.onclickedResume);
  EXPECT_EQ(c.scoreTextAnimation.get(), scene.coinLabel.GetComponent<engine::Animation>());
  EXPECT_TRUE(engine::AnalyticsService::initialized());
  EXPECT_TRUE(c.deleteObject.obstacles.empty());
}

TEST_F(ObstacleCreatorTest, TheFirstArcsAreFurnishedForTheRunEvenWhenTheyComeBeforeTheCreatorsStart) {
  jellytest::setCurrentLevel(45);
  loadScene([this] {
    scene = jellytest::buildRunScene(t);
    // Hang the creator under a root made last: it starts after the run
    // manager has laid the first arcs.
    scene.creator.transform().SetParent(engine::CreateObject("startsLast").transform(), false);
  });
  frames(1);
  ObstacleCreator& c = creator();
  ASSERT_FALSE(c.obstacles.empty());
  EXPECT_EQ(c.currentLevel, 45);
  // The row's walls stand 0.5 apart at the lane offsets, not all on the centre line.
  const jelly::ObstacleTriples& row = c.obstacles.front();
  // The outer lanes lie at 0.3 and -0.7, so their walls must be 1.0 apart. Had the row been laid
  // with lane offsets still at zero, the distance would be 0.
  const Vec3 lane0 = row.obstacles[0].transform().position(), lane2 = row.obstacles[2].transform().position();
  EXPECT_NEAR(glm::distance(lane0, lane2), 1.0f, 1e-4);
}

TEST_F(ObstacleCreatorTest, TheSceneListingGivesTheRootsFirstThenEachRootsTree) {
  GameObject a, a1, a1x, b, b1;
  loadScene([&] {
    a = engine::CreateObject("a");
    b = engine::CreateObject("b");
    a1 = engine::CreateObject("a1");
    a1x = engine::CreateObject("shared");
    b1 = engine::CreateObject("shared");
    a1.transform().SetParent(a.transform());
    a1x.transform().SetParent(a1.transform());
    b1.transform().SetParent(b.transform());
    b.SetActive(false);
    engine::CreateTemplate("templateOnly");
  });
  // Both roots come first, then everything below `a` and only then what lies below `b`. That is
  // why "shared" resolves to a1x, and the inactive `b` still contributes itself and its child.
  EXPECT_EQ(ObstacleCreator::FindAllObjectsInScene(), (std::vector<GameObject>{a, b, a1, a1x, b1}));
  EXPECT_EQ(ObstacleCreator::getSceneObject("shared"), a1x) << "the first in the listing";
  EXPECT_EQ(ObstacleCreator::getSceneObject("b"), b) << "inactive objects are found";
  EXPECT_FALSE(ObstacleCreator::getSceneObject("templateOnly"));
  EXPECT_FALSE(ObstacleCreator::getSceneObject("nobody"));
}

TEST_F(ObstacleCreatorTest, InitializeWithNothingQueuedGivesTheFirstFigureAndAnEmptyItemWithWarnings) {
  loadRunScene();  // no frame yet: the run manager has laid no track
  // Capturing starts after the load, so the two warnings counted below come from initialize alone.
  auto& logged = captureWarnings();
  ObstacleCreator& c = creator();
  // A stale kind, to show that an empty queue overwrites the nearest item instead of leaving the
  // old one in place.
  c.nearestItem.type = Defs::IT_Heart;
  EXPECT_EQ(c.initialize(), Defs::OT_I);
  EXPECT_EQ(c.nearestItem.type, -1);
  EXPECT_FALSE(c.nearestItem.instance);
  EXPECT_EQ(logged.size(), 2u);
}

TEST_F(ObstacleCreatorTest, InitializeTakesTheFirstRowAndLooksAtTheFirstItem) {
  loadRunScene();
  frames(1);  // the run manager lays the track; the jelly's start takes row 0
  ObstacleCreator& c = creator();
  const size_t rows = c.obstacles.size(), items = c.items.size();
  // Two rows are the minimum: one is taken by the call and the next is read from the front
  // afterwards.
  ASSERT_GE(rows, 2u);
  ASSERT_GE(items, 1u);
  // A copy, not a reference: initialize removes this element from the queue, and the checks below
  // still need its contents.
  const jelly::ObstacleTriples first = c.obstacles.front();
  const GameObject firstItem = c.items.front().instance;

  EXPECT_EQ(c.initialize(), first.targetObstacleType);
  EXPECT_EQ(c.nearestObstacle.obsIndex, first.obsIndex);
  EXPECT_EQ(c.nearestObstacle.obstacles, first.obstacles);
  EXPECT_EQ(c.obstacles.size(), rows - 1);
  EXPECT_EQ(c.obstacles.front().obsIndex, first.obsIndex + 1);
  EXPECT_EQ(c.nearestItem.instance, firstItem);
  // The two queues are treated differently: the row moves out of its queue into nearestObstacle,
  // while the item is only looked at and remains at the front.
  EXPECT_EQ(c.items.size(), items) << "the nearest item stays queued";
}

}  // namespace
