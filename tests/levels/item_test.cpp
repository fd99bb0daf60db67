// Item figures on the track and the menu's next-item showcase.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_data/saved_keys.h"
#include "obstacles/test_scene.h"
#include "scenes/menu_scene.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using jelly::Item;
using jelly::ObjectTypeDefinitions;
using Defs = jelly::ObjectTypeDefinitions;
using jellytest::childrenCopiedFrom;

// Cells of a picture in its rows 0 .. rows - 1.
int cellsInRows(int kind, int rows) {
  // A picture is stored ten cells a row from the bottom up, so its lowest rows are simply its
  // first cells: 3 rows are cells 0 to 29.
  const auto& picture = Defs::shared().ItemDefList[kind];
  int n = 0;
  for (int cell = 0; cell < 10 * rows; ++cell) n += picture[cell] == 1;
  return n;
}

// Places items by copying the item template, so loadTemplates has to run before newItem. The
// showcase tests build on this fixture but take their item from the menu scene instead.
class ItemTest : public jellytest::FigureTest {
 protected:
  Item& newItem(Vec3 position = {0, 0, 0}, engine::Quat rotation = engine::yaw(0)) {
    return *engine::Instantiate(t.item, position, rotation).GetComponent<Item>();
  }
};

TEST_F(ItemTest, ATrackItemBuildsItsWholePictureFromItsKindsCube) {
  loadTemplates();
  struct Case {
    int kind;
    const char* cube;
  };
  // The five-coin signs and the doubling use the template in use: on a fresh
  // item the scene's plain item cube.
  const Case cases[] = {
      {Defs::IT_Coin, "coinCube"},           {Defs::IT_Heart, "heartCube"},
      {Defs::IT_SpeedUp, "speedUpCube"},     {Defs::IT_SpeedDown, "speedDownCube"},
      {Defs::IT_FiveCoinPlus, "itemCube"},   {Defs::IT_FiveCoinMinus, "itemCube"},
      {Defs::IT_Random, "randomCube"},       {Defs::IT_Gamble, "gambleCube"},
      {Defs::IT_X2, "itemCube"},             {Defs::IT_Reverse, "reverseCube"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // Each kind gets a fresh item, because the kinds without a cube of their own take whatever
    // template the item used last. A shared item would carry one case's cube into the next.
    Item& item = newItem();
    item.mType = c.kind;
    item.createShape();
    EXPECT_EQ(item.mType, -1);
    EXPECT_EQ(childrenCopiedFrom(item.gameObject(), c.cube), jellytest::cellCount(Defs::shared().ItemDefList[c.kind]));
    // Equal to the count above, so no cube came from another template.
    EXPECT_EQ(item.transform().childCount(), jellytest::cellCount(Defs::shared().ItemDefList[c.kind]));
  }
}

TEST_F(ItemTest, CubesAreCentredOnTheItemAndRiseRowByRow) {
  loadTemplates();
  const Vec3 origin{-3, 1, 7};
  const engine::Quat turn = engine::yaw(45);
  Item& item = newItem(origin, turn);
  item.mType = Defs::IT_X2;
  item.createShape();
  // IT_X2 has no cube of its own and this item is fresh, so the spacing is that of the plain item
  // cube.
  const float s = t.otherItemCube.transform().localScale().x;  // one cube a cell
  std::vector<Vec3> expected;
  const auto& picture = Defs::shared().ItemDefList[Defs::IT_X2];
  // Columns are shifted by 5, so column 0 lies at -5s and column 9 at 4s: the item's axis passes
  // through column 5. Rows start at the item's own height and are not centred.
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c)
      if (picture[10 * r + c] == 1) expected.push_back(origin + turn * Vec3((c - 5) * s, r * s, 0));
  ASSERT_EQ(item.transform().childCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < item.transform().childCount(); ++i)
    EXPECT_NEAR(glm::distance(item.transform().GetChild(i).position(), expected[i]), 0, 1e-5) << "cube " << i;
}

// Two things show here: the second build keeps the heart's cube, and it adds to the cubes already
// there. Unlike a border's createObject, createShape does not clear the earlier figure, so the
// expected count is the sum of both pictures.
TEST_F(ItemTest, KindsWithoutTheirOwnCubeUseTheTemplateOfTheBuildBefore) {
  loadTemplates();
  Item& item = newItem();
  item.mType = Defs::IT_Heart;
  item.createShape();
  item.mType = Defs::IT_FiveCoinPlus;
  item.createShape();
  EXPECT_EQ(childrenCopiedFrom(item.gameObject(), "heartCube"),
            jellytest::cellCount(Defs::shared().ItemDefList[Defs::IT_Heart]) +
                jellytest::cellCount(Defs::shared().ItemDefList[Defs::IT_FiveCoinPlus]));
}

TEST_F(ItemTest, AnItemWithNothingPendingBuildsNothingAndKeepsTurning) {
  loadTemplates();
  Item& item = newItem();
  frames(3);
  EXPECT_EQ(item.transform().childCount(), 0);
  EXPECT_NEAR(engine::headingOf(item.transform().rotation()), 3 * item.rotSpeed, 1e-3) << "a degree a frame";
}

// The menu's showcase, by the level the player stands at.
class ShowcaseTest : public ItemTest {
 protected:
  // The level is stored and checked before the scene is built, because the showcase picks its item
  // from it. Object handles are kept rather than the scene parts, which are local to the loader.
  void showMenuAtLevel(int level) {
    jellytest::setCurrentLevel(level);
    ASSERT_EQ(jelly::LevelManagement::getLevel()->LevelNumber(), level);
    loadScene([this] {
      const jelly::MenuSceneParts menu = jelly::buildMenuScene();
      showcaseObject = menu.showcase.gameObject();
      caption = menu.showcase->ItemText.gameObject();
    });
    frames(1);  // start, then the first frame builds
  }
  // Looked up through the handle at each use, since every call of showMenuAtLevel loads a new
  // scene with a new showcase.
  Item& showcase() { return *showcaseObject.GetComponent<Item>(); }
  // Counts the root objects by the name a copy of the confetti template carries, so confetti
  // parented to something else would not be counted.
  int confettiCount() {
    int n = 0;
    for (GameObject root : engine::GetRootGameObjects()) n += root.name() == "confetti(Clone)";
    return n;
  }

  GameObject caption, showcaseObject;
};

TEST_F(ShowcaseTest, ShowsTheNextUnlockInProportionToTheLevelsStillToGo) {
  struct Case {
    int level;
    int kind;        // -1: nothing left to unlock
    int rowsBuilt;
    const char* caption;
    bool newItem;
  };
  // Unlocks lie five levels apart, so level 6 is one fifth of the way from 5 to 10 and shows 20 %.
  // The picture runs one row ahead of the percentage, 3 rows at 20 % and 9 at 80 %, and is
  // complete at the unlock level. Level 46 is past the last unlock, at 45.
  const Case cases[] = {
      // level kind               rows caption              new
      { 1, Defs::IT_Heart,      3,  "NEXT ITEM % 20", false},
      { 5, Defs::IT_Heart,     10,  "NEW ITEM",       true},
      { 6, Defs::IT_SpeedDown,  3,  "NEXT ITEM % 20", false},
      { 9, Defs::IT_SpeedDown,  9,  "NEXT ITEM % 80", false},
      {45, Defs::IT_Random,    10,  "NEW ITEM",       true},
      {46, -1,                  0,  "",               false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    showMenuAtLevel(c.level);
    EXPECT_EQ(showcase().itemAvailable, c.kind != -1);
    EXPECT_EQ(caption.GetComponent<engine::Text>()->text, c.caption);
    const int cubes = c.kind == -1 ? 0 : cellsInRows(c.kind, c.rowsBuilt);
    EXPECT_EQ(showcase().transform().childCount(), cubes);
    EXPECT_EQ(confettiCount(), c.newItem ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(showcase().ItemTextAnim), c.newItem);
    EXPECT_EQ(caption.GetComponent<engine::Animation>()->isPlaying(), c.newItem);
    // Two more frames would expose a showcase that builds again or keeps adding rows.
    frames(2);
    EXPECT_EQ(showcase().transform().childCount(), cubes) << "built once";
  }
}

TEST_F(ShowcaseTest, TheNewItemCaptionAnimatesInALoopWithOneConfettiAtTheItem) {
  // Level 5 is the heart's unlock level, one of those at which the caption reads NEW ITEM and
  // plays.
  showMenuAtLevel(5);
  const auto* animation = caption.GetComponent<engine::Animation>();
  // The clip lasts well under the 2.5 s watched here, yet it never rests for
  // two frames in a row: each time it ends it is started again.
  ASSERT_LT(animation->duration * 60, 150);
  int restingFramesInARow = 0;
  for (int frame = 0; frame < 150; ++frame) {
    frames(1);
    // One resting frame is allowed, as the clip may be found ended in one frame and started again
    // in the next. Two in a row would mean the loop has stopped.
    restingFramesInARow = animation->isPlaying() ? 0 : restingFramesInARow + 1;
    ASSERT_LT(restingFramesInARow, 2) << "frame " << frame;
  }
  // Restarting the caption must not release more confetti: after 150 frames there is still the
  // single one.
  ASSERT_EQ(confettiCount(), 1);
  for (GameObject root : engine::GetRootGameObjects()) {
    if (root.name() != "confetti(Clone)") continue;
    EXPECT_NEAR(glm::distance(root.transform().position(), showcaseObject.transform().position()), 0, 1e-5);
  }
}

}  // namespace
