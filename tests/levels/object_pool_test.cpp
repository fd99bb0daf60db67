// The object pools: what they hold, what they hand out, and what comes back.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levels/object_pool_border.h"
#include "levels/object_pool_floating_text.h"
#include "levels/object_pool_item.h"
#include "levels/object_pool_item_effect.h"
#include "levels/object_pool_orb.h"
#include "obstacles/object_pool_obstacle.h"
#include "obstacles/test_scene.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using jelly::Border;
using jelly::Obstacle;
using Defs = jelly::ObjectTypeDefinitions;

// Each test builds its own pool on a fresh fixture, so nothing filed by one test reaches another.
// The base set-up has to run before the templates are loaded, because the pools are made from
// those templates.
class ObjectPoolTest : public jellytest::FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    loadTemplates();
  }
  // Two quaternions with opposite signs describe the same rotation, so the absolute dot product is
  // compared with 1. The dot product is the cosine of half the angle between them, so a tolerance
  // of 1e-5 lets through a difference of about half a degree.
  static void expectPlaced(GameObject obj, Vec3 position, Quat rotation) {
    EXPECT_TRUE(obj.activeSelf());
    EXPECT_NEAR(glm::distance(obj.transform().position(), position), 0, 1e-5);
    EXPECT_NEAR(std::abs(glm::dot(obj.transform().rotation(), rotation)), 1, 1e-5);
  }
  // The shape indexes the definition list directly, so it must be a valid one. The count comes
  // from the same definitions the figures are drawn from, which keeps the tests free of fixed cell
  // numbers.
  static int figureCells(int shape) { return jellytest::cellCount(Defs::shared().TypeDefList[shape]); }
  static int pictureCells(int kind) { return jellytest::cellCount(Defs::shared().ItemDefList[kind]); }

  // No coordinate is zero and the turn is not the identity, so an object left at the origin or
  // unturned fails expectPlaced.
  const Vec3 somewhere{3, -2, 8};
  const Quat turned = engine::yaw(75);
};

// --- borders and walls: stacks by shape -------------------------------------------

TEST_F(ObjectPoolTest, ABorderPoolFilesEveryNewBorderBuiltUnderTheShapeItShows) {
  jelly::ObjectPoolBorder pool(t.border);
  pool.createObjectPool(50);
  size_t total = 0;
  for (const auto& [shape, stack] : pool.objectPool) {
    total += stack.size();
    for (GameObject b : stack.objects()) {
      const Border* border = b.GetComponent<Border>();
      // mType reads -1 once a border is built, so the shape has to be taken from mTypeIndex, which
      // survives the building.
      EXPECT_EQ(border->mTypeIndex, shape);
      EXPECT_EQ(border->mType, -1) << "built at once";
      EXPECT_EQ(static_cast<int>(border->cubeList.size()), figureCells(shape));
      EXPECT_FALSE(b.activeSelf());
    }
  }
  EXPECT_EQ(total, 50u);
  EXPECT_GT(pool.objectPool.size(), 5u) << "shapes are drawn at random";
}

// This pool is never filled, so each request makes a border. The shape passed in only selects the
// stack to look in; a caller must read mTypeIndex to learn what it got and file the border under
// that.
TEST_F(ObjectPoolTest, ABorderAskedForWithNoneFiledIsANewRandomOneThatComesBackUnderItsOwnShape) {
  jelly::ObjectPoolBorder pool(t.border);
  std::set<int> shapesHandedOut;
  GameObject last;
  for (int i = 0; i < 20; ++i) {
    last = pool.getObjectFromPool(somewhere, turned, Defs::OT_I);
    shapesHandedOut.insert(last.GetComponent<Border>()->mTypeIndex);
    // borderIndex follows the latest border made, so it is compared before the next request can
    // change it.
    EXPECT_EQ(last.GetComponent<Border>()->mTypeIndex, pool.borderIndex);
  }
  EXPECT_GT(shapesHandedOut.size(), 1u) << "the new border's shape need not be the one asked for";
  expectPlaced(last, somewhere, turned);
  // Its figure was built where it was made and moved along with it.
  const Border& border = *last.GetComponent<Border>();
  ASSERT_FALSE(border.cubeList.empty());
  EXPECT_NEAR(glm::distance(border.cubeList[0].transform().parent().position(), somewhere), 0, 1e-5);

  const int shape = border.mTypeIndex;
  pool.putObjectToPool(last, shape);
  EXPECT_FALSE(last.activeSelf());
  // A different placement is asked for this time, so equal handles show that the very same border
  // was reused rather than a lookalike made.
  EXPECT_EQ(pool.getObjectFromPool({0, 0, 0}, engine::yaw(0), shape), last);
}

// The stack is last in, first out: a then b go in, b then a come out. The key 4 is simply the one
// given by the caller.
TEST_F(ObjectPoolTest, AStackHandsOutTheCopyPutBackLast) {
  jelly::ObjectPoolObstacle pool(t.wall);
  const GameObject a = engine::Instantiate(t.wall), b = engine::Instantiate(t.wall);
  pool.putObjectToPool(a, 4);
  pool.putObjectToPool(b, 4);
  EXPECT_EQ(pool.getObjectFromPool(somewhere, turned, 4), b);
  EXPECT_EQ(pool.getObjectFromPool(somewhere, turned, 4), a);
  // at() does not insert a missing key, so this also checks that a stack stays in the map after
  // its last wall is taken.
  EXPECT_TRUE(pool.objectPool.at(4).empty());
}

TEST_F(ObjectPoolTest, AWallPoolFilesWallsByKindAndTheyBuildOnlyOnceHandedOut) {
  jelly::ObjectPoolObstacle pool(t.wall);
  pool.createObjectPool(50);
  size_t total = 0;
  for (const auto& [kind, stack] : pool.objectPool) {
    total += stack.size();
    for (GameObject w : stack.objects()) {
      EXPECT_EQ(w.GetComponent<Obstacle>()->mType, kind);
      EXPECT_EQ(w.transform().childCount(), 0) << "a pooled wall has not started";
    }
  }
  EXPECT_EQ(total, 50u);

  // Kinds are drawn at random, so the test takes whichever is filed first instead of assuming one.
  // The top wall is noted before the request, since handing it out removes it from the stack.
  const int kind = pool.objectPool.begin()->first;
  const GameObject top = pool.objectPool.begin()->second.objects().back();
  const GameObject wall = pool.getObjectFromPool(somewhere, turned, kind);
  EXPECT_EQ(wall, top);
  expectPlaced(wall, somewhere, turned);
  frames(1);
  EXPECT_EQ(wall.transform().childCount(), 25) << "built in its first active frame, where it stands";
  // The first cell sits half a unit above the wall's origin, and a turn about the vertical leaves
  // that offset alone: from (3, -2, 8) it is expected at (3, -1.5, 8).
  EXPECT_NEAR(glm::distance(wall.GetComponent<Obstacle>()->objects[0].transform().position(),
                            somewhere + turned * Vec3(0, 0.5f, 0)),
              0, 1e-5);
}

// As with borders, the kind asked for does not decide a new wall's kind. The wall's own mType
// does, and it can be read at once, without running a frame.
TEST_F(ObjectPoolTest, AWallAskedForWithNoneFiledIsANewWallOfAFreshlyDrawnKind) {
  jelly::ObjectPoolObstacle pool(t.wall);
  std::set<int> kinds;
  for (int i = 0; i < 20; ++i) {
    const GameObject wall = pool.getObjectFromPool(somewhere, turned, Defs::OT_C);
    expectPlaced(wall, somewhere, turned);
    kinds.insert(wall.GetComponent<Obstacle>()->mType);
    EXPECT_EQ(wall.GetComponent<Obstacle>()->mType, pool.obstacleIndex);
  }
  EXPECT_GT(kinds.size(), 1u);
}

// --- items: one stack per kind ---------------------------------------------------

TEST_F(ObjectPoolTest, TheItemPoolHolds90CoinsAndTenOfEachOtherKindAllBuilt) {
  jelly::ObjectPoolItem pool(t.item);
  // The first count is for coins, the second for each of the other kinds.
  pool.createObjectPool(90, 10);
  for (int kind = 0; kind < Defs::IT_Count; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const jelly::ObjectStack& stack = *pool.stackFor(kind);
    EXPECT_EQ(stack.size(), kind == Defs::IT_Coin ? 90u : 10u);
    for (GameObject item : stack.objects()) {
      EXPECT_FALSE(item.activeSelf());
      EXPECT_EQ(item.transform().childCount(), pictureCells(kind)) << "built with its own picture";
    }
  }
  // Comparing addresses shows that stackFor gives the pool's own stacks, not copies, so changes
  // made through it reach the pool.
  EXPECT_EQ(pool.stackFor(Defs::IT_Gamble), &pool.objectPoolGambleItem);
  EXPECT_EQ(pool.stackFor(Defs::IT_FiveCoinPlus), &pool.objectPoolCoinFivePlus);
  // The values just outside the valid range give null, so a caller must check before
  // dereferencing.
  EXPECT_EQ(pool.stackFor(-1), nullptr);
  EXPECT_EQ(pool.stackFor(Defs::IT_Count), nullptr);
}

// Unlike borders and walls, a new item is of the kind requested. Since mType is -1 after building,
// the caller has to remember the kind and pass it when putting the item back.
TEST_F(ObjectPoolTest, AnItemAskedForWithAnEmptyStackIsNewOfExactlyThatKindAndGoesBackToItsStack) {
  jelly::ObjectPoolItem pool(t.item);
  for (int kind : {Defs::IT_Coin, Defs::IT_Heart, Defs::IT_Random, Defs::IT_Gamble, Defs::IT_X2, Defs::IT_Reverse}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const GameObject item = pool.getObjectFromPool(somewhere, turned, kind);
    expectPlaced(item, somewhere, turned);
    EXPECT_EQ(item.transform().childCount(), pictureCells(kind));
    EXPECT_EQ(item.GetComponent<jelly::Item>()->mType, -1);

    pool.putObjectToPool(item, kind);
    EXPECT_EQ(pool.stackFor(kind)->size(), 1u);
    const GameObject again = pool.getObjectFromPool({0, 0, 0}, engine::yaw(0), kind);
    EXPECT_EQ(again, item);
    EXPECT_EQ(again.transform().childCount(), pictureCells(kind)) << "an item is built once";
  }
}

TEST_F(ObjectPoolTest, AnItemPutBackUnderNoKindLeavesTheSceneAndNoStackGrows) {
  jelly::ObjectPoolItem pool(t.item);
  const GameObject item = pool.getObjectFromPool(somewhere, turned, Defs::IT_Coin);
  // Counted while the item is still alive, so that its removal shows as a drop.
  const size_t before = engine::liveObjectCount();
  pool.putObjectToPool(item, -1);
  frames(1);
  // The handle outlives the object and turns false once the object is gone.
  EXPECT_FALSE(item);
  EXPECT_LT(engine::liveObjectCount(), before);
  for (int kind = 0; kind < Defs::IT_Count; ++kind) EXPECT_TRUE(pool.stackFor(kind)->empty());
  EXPECT_FALSE(pool.getObjectFromPool(somewhere, turned, Defs::IT_Count)) << "no such kind";
}

// --- effects, floating texts, orbs: one stack, made once --------------------------

TEST_F(ObjectPoolTest, AFloatingTextPoolWithOneLeftHandsItOutThenNothingUntilItIsBack) {
  // This pool does not make a new text when it runs dry; it returns an empty handle, which callers
  // must test. A size of one reaches that case on the second request.
  jelly::ObjectPoolFloatingText pool(t.floatingText);
  pool.createObjectPool(1);
  const GameObject text = pool.getObjectFromPool(somewhere, turned, engine::Transform());
  ASSERT_TRUE(text);
  expectPlaced(text, somewhere, turned);
  EXPECT_FALSE(pool.getObjectFromPool(somewhere, turned, engine::Transform()));
  pool.putObjectToPool(text);
  EXPECT_FALSE(text.activeSelf());
  EXPECT_EQ(pool.getObjectFromPool(somewhere, turned, engine::Transform()), text);
}

TEST_F(ObjectPoolTest, AnEffectTakesTheParentGivenAndKeepsItsParentWhenNoneIsGiven) {
  jelly::ObjectPoolItemEffect pool(t.effect);
  pool.createObjectPool(1);
  GameObject jelly = engine::CreateObject("jelly");
  jelly.transform().setPosition({1, 1, 1});

  const GameObject effect = pool.getObjectFromPool(somewhere, turned, jelly.transform());
  EXPECT_EQ(effect.transform().parent(), jelly.transform());
  // With the parent at (1, 1, 1), unturned, keeping the world position (3, -2, 8) means a local
  // position of (2, -3, 7).
  expectPlaced(effect, somewhere, turned);  // the world placement is kept when parented

  // Putting the effect back does not detach it, which is why the later request without a parent
  // still finds it under the jelly.
  pool.putObjectToPool(effect);
  const Vec3 elsewhere{-4, 0, 2};
  EXPECT_EQ(pool.getObjectFromPool(elsewhere, turned, engine::Transform()), effect);
  EXPECT_EQ(effect.transform().parent(), jelly.transform()) << "an empty parent changes nothing";
  expectPlaced(effect, elsewhere, turned);
}

TEST_F(ObjectPoolTest, OrbsAreTurnedByTheEulerTurnAboutTheWorldAndTheirOwnAxes) {
  const Quat turn = engine::euler({180, 270, 180});
  EXPECT_NEAR(std::abs(glm::dot(turn, engine::yaw(90))), 1, 1e-5) << "a quarter turn about the vertical";

  GameObject orbTemplate;
  orbTemplate = engine::CreateTemplate("orb");
  orbTemplate.transform().setRotation(engine::yaw(10));
  jelly::ObjectPoolOrb pool(orbTemplate);
  pool.createObjectPool(1);
  const GameObject orb = pool.objectPool.objects().back();
  // The first turn happens on creation. About the vertical, the world turn and the own-axis turn
  // add up to 90 + 90 = 180, so the template's 10 becomes 190, reported as -170.
  EXPECT_NEAR(engine::headingOf(orb.transform().rotation()), 10 + 180 - 360, 1e-3);

  // Handed out: the position is set, the rotation argument is not used, and the
  // orb turns again.
  EXPECT_EQ(pool.getObjectFromPool(somewhere, engine::yaw(-33), engine::Transform()), orb);
  EXPECT_NEAR(glm::distance(orb.transform().position(), somewhere), 0, 1e-5);
  // Handing out adds another 180, which brings -170 back to 10. Had the rotation argument been
  // used, -33 would show up here.
  EXPECT_NEAR(engine::headingOf(orb.transform().rotation()), 10, 1e-3);
  EXPECT_TRUE(orb.activeSelf());
}

}  // namespace
