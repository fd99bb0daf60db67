// The jelly wall: its 5x5 build, emptying, flying apart and reset.
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game_data/saved_keys.h"
#include "obstacles/test_scene.h"
#include "platform/maths.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using jelly::Obstacle;
using jelly::ObjectTypeDefinitions;
using jellytest::childrenCopiedFrom;

// Fixture whose walls are copied from the shared wall template in `t`, so loadTemplates() has to
// run before standingWall() is called.
class ObstacleTest : public jellytest::FigureTest {
 protected:
  // A live wall of kind `kind` at a placement, built by its first frame.
  Obstacle& standingWall(int kind, Vec3 position = {0, 0, 0}, engine::Quat rotation = engine::yaw(0)) {
    // The kind goes on the template before the copy is made, so the copy already has it when its
    // first frame builds the cubes. The template keeps that kind until the next call.
    t.wall.GetComponent<Obstacle>()->mType = kind;
    GameObject wall = engine::Instantiate(t.wall, position, rotation);
    frames(1);
    return *wall.GetComponent<Obstacle>();
  }
  // Returns the positions by value in the order of the cubes, so a list taken before a frame can
  // be compared with a later one index by index.
  static std::vector<Vec3> positionsOf(const std::vector<GameObject>& cubes) {
    std::vector<Vec3> out;
    for (GameObject c : cubes) out.push_back(c.transform().position());
    return out;
  }
};

// Walls of earlier kinds stay in the scene while the loop runs. The counts hold because only
// children of the wall at hand are counted.
TEST_F(ObstacleTest, EveryKindBuildsItsGapFromGapCubesAndTheRestSolid) {
  loadTemplates();
  const auto& defs = ObjectTypeDefinitions::shared();
  for (int kind = 0; kind < ObjectTypeDefinitions::OT_Count; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Obstacle& wall = standingWall(kind);
    const int gap = jellytest::cellCount(defs.TypeDefList[kind]);
    EXPECT_EQ(childrenCopiedFrom(wall.gameObject(), "obstacleGap"), gap);
    EXPECT_EQ(childrenCopiedFrom(wall.gameObject(), "obstacleCube"), Obstacle::kCubeCount - gap);
    // Fatal on failure, because the loop below indexes 25 cells.
    ASSERT_EQ(wall.objects.size(), 25u);
    EXPECT_TRUE(wall.objectsCreated);
    // A built wall holds -1 here; reset() puts the kind back.
    EXPECT_EQ(wall.shapeType, -1);
    // Grid order: element 5·r + c is the cube of that cell.
    for (int cell = 0; cell < 25; ++cell)
      EXPECT_EQ(wall.objects[cell].name(), defs.TypeDefList[kind][cell] == 1 ? "obstacleGap(Clone)" : "obstacleCube(Clone)");
  }
  // Fixed numbers back up the loop, whose expected counts come from the definitions table itself:
  // 9 gaps and 16 solid cubes make 25.
  EXPECT_EQ(childrenCopiedFrom(standingWall(ObjectTypeDefinitions::OT_C).gameObject(), "obstacleGap"), 9);
  EXPECT_EQ(childrenCopiedFrom(standingWall(ObjectTypeDefinitions::OT_C).gameObject(), "obstacleCube"), 16);
}

TEST_F(ObstacleTest, CubesStandOnTheGridInTheWallsOwnFrame) {
  loadTemplates();
  const Vec3 origin{1, 2, 3};
  const engine::Quat turn = engine::yaw(30);
  Obstacle& wall = standingWall(ObjectTypeDefinitions::OT_M, origin, turn);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      // Rows run downwards: row 0 sits at height 0.5 and row 4 at 0.1, so no cube rests at the
      // wall's own height. The offset is turned first and then moved by the origin; the other
      // order would swing the origin round too.
      const Vec3 expected = origin + turn * Vec3(c * 0.1f, (5 - r) * 0.1f, 0);
      const GameObject cube = wall.objects[5 * r + c];
      EXPECT_NEAR(glm::distance(cube.transform().position(), expected), 0, 1e-5) << "row " << r << " column " << c;
      EXPECT_NEAR(engine::headingOf(cube.transform().rotation()), 30, 1e-3);
      EXPECT_EQ(cube.transform().parent().gameObject(), wall.gameObject());
    }
}

TEST_F(ObstacleTest, SolidCubesShowTheWallMaterialOfTheLevelCurrentAtStart) {
  // The level has to be saved before the wall's first frame, which fixes its material. Level 7
  // gives the two-digit ending 07.
  jelly::SavedKeys::setLevel(7);
  loadTemplates();
  Obstacle& wall = standingWall(ObjectTypeDefinitions::OT_I);
  EXPECT_EQ(wall.materialPath, "Materials/JellyObstacle07");
  ASSERT_NE(jellytest::cubeMaterial(wall.objects[0]), nullptr);
  EXPECT_EQ(jellytest::cubeMaterial(wall.objects[0])->name, "JellyObstacle07");
  // Index 7 is row 1, column 2 (5 * 1 + 2), a gap cell in this kind.
  EXPECT_EQ(jellytest::cubeMaterial(wall.objects[7]), nullptr) << "a gap cube keeps its own look";

  // The level changing later does not change a wall that has started.
  jelly::SavedKeys::setLevel(8);
  wall.reset();
  frames(1);
  EXPECT_EQ(wall.materialPath, "Materials/JellyObstacle07");
}

TEST_F(ObstacleTest, EmptyingRebuildsAll25CellsPlainAtOnceAndAgainWhenRepeated) {
  loadTemplates();
  Obstacle& wall = standingWall(ObjectTypeDefinitions::OT_C);
  // Copies the handles, because createShape() replaces the wall's own list.
  const std::vector<GameObject> standing = wall.objects;

  // No frame runs before the checks that follow, so the rebuild has to be complete when the call
  // returns.
  wall.createShape(true);
  ASSERT_EQ(wall.objects.size(), 25u);
  for (GameObject cube : wall.objects) EXPECT_EQ(cube.name(), "obstacleOpaque(Clone)");
  EXPECT_TRUE(wall.isEmpty);
  EXPECT_TRUE(wall.objectsCreated);
  EXPECT_EQ(wall.shapeType, -1);
  EXPECT_EQ(jellytest::cubeMaterial(t.opaqueCube), nullptr) << "no level material on the plain cubes";

  const std::vector<GameObject> firstEmpty = wall.objects;
  wall.createShape(true);
  ASSERT_EQ(wall.objects.size(), 25u);
  // The replaced cubes are checked after a frame has run; a handle tests false once its object is
  // gone.
  frames(1);
  for (GameObject cube : standing) EXPECT_FALSE(cube);
  for (GameObject cube : firstEmpty) EXPECT_FALSE(cube) << "the first plain cubes are replaced, not kept";
  for (GameObject cube : wall.objects) EXPECT_TRUE(cube);
  // The 25 solid and gap cubes and the first 25 plain ones must all have left the wall, or the
  // count would be higher.
  EXPECT_EQ(wall.transform().childCount(), 25);
  EXPECT_EQ(childrenCopiedFrom(wall.gameObject(), "obstacleOpaque"), 25);
}

// Handles and positions are compared exactly, so a rebuilt cube or the slightest drift over the
// five frames fails.
TEST_F(ObstacleTest, AStandingWallCostsNothingMoreEachFrame) {
  loadTemplates();
  Obstacle& wall = standingWall(ObjectTypeDefinitions::OT_ZL);
  const std::vector<GameObject> cubes = wall.objects;
  const std::vector<Vec3> before = positionsOf(cubes);
  frames(5);
  EXPECT_EQ(wall.objects, cubes);
  EXPECT_EQ(positionsOf(wall.objects), before);
  EXPECT_EQ(wall.transform().childCount(), 25);
}

TEST_F(ObstacleTest, FlyingMovesEachCubeByItsVelocityAndASecondFlightReusesThem) {
  loadTemplates();
  Obstacle& wall = standingWall(ObjectTypeDefinitions::OT_TM);
  // Must equal the step used by frames(), or the expected distances are wrong.
  const float dt = 1.0f / 60;

  // Velocities are read after the frame because the first flight draws them during it. The same
  // steps then serve the second flight, which finds them already drawn.
  auto flyOneFrame = [&] {
    const std::vector<Vec3> before = positionsOf(wall.objects);
    wall.fly = true;
    frames(1);
    EXPECT_FALSE(wall.fly) << "the request is served by one frame";
    EXPECT_TRUE(wall.velocitesCalculated);
    ASSERT_EQ(wall.velocities.size(), 25u);
    for (size_t i = 0; i < 25; ++i) {
      // A velocity of (1, -2, 0), for example, moves its cube by about (0.0167, -0.0333, 0) in one
      // frame.
      const Vec3 moved = wall.objects[i].transform().position() - before[i];
      EXPECT_NEAR(glm::distance(moved, wall.velocities[i] * dt), 0, 1e-5) << "cube " << i;
    }
  };

  flyOneFrame();
  const std::vector<Vec3> firstVelocities = wall.velocities;
  // Tuples supply the ordering std::set needs. With two values per axis there are only eight
  // possible velocities, so 25 cubes must share some, and the test asks for no more than two
  // different ones.
  std::set<std::tuple<float, float, float>> distinct;
  for (const Vec3& v : firstVelocities) {
    EXPECT_TRUE(v.x == 0 || v.x == 1);
    EXPECT_TRUE(v.y == -2 || v.y == -1) << "every cube falls";
    EXPECT_TRUE(v.z == 0 || v.z == 1);
    distinct.insert({v.x, v.y, v.z});
  }
  EXPECT_GT(distinct.size(), 1u) << "each cube draws its own velocity";

  // The cubes keep flying every frame until the wall is reset.
  const Vec3 before = wall.objects[0].transform().position();
  // `fly` is already false again here, so the movement goes on without a new request.
  frames(1);
  EXPECT_NEAR(glm::distance(wall.objects[0].transform().position() - before, firstVelocities[0] * dt), 0, 1e-5);

  // Reset, rebuilt by the next frame, and broken apart again.
  wall.reset();
  // Only the flag is cleared: the second flight below must show the same velocities as the first.
  EXPECT_FALSE(wall.velocitesCalculated);
  frames(1);
  ASSERT_EQ(wall.objects.size(), 25u);
  flyOneFrame();
  EXPECT_EQ(wall.velocities, firstVelocities);
}

TEST_F(ObstacleTest, ResetDestroysTheCubesAndTheNextActiveFrameBuildsAFreshWall) {
  loadTemplates();
  Obstacle& wall = standingWall(ObjectTypeDefinitions::OT_RL, {0, 0, 0});
  const std::vector<GameObject> old = wall.objects;
  wall.reset();
  EXPECT_TRUE(wall.objects.empty());
  EXPECT_FALSE(wall.objectsCreated);
  // The kind is back in place, so the next active frame knows which wall to build.
  EXPECT_EQ(wall.shapeType, ObjectTypeDefinitions::OT_RL);

  // Pooled: inactive, it shows nothing and builds nothing.
  wall.gameObject().SetActive(false);
  frames(2);
  for (GameObject cube : old) EXPECT_FALSE(cube);
  EXPECT_EQ(wall.transform().childCount(), 0);

  // Handed out again at a new placement: 25 new cubes there.
  wall.transform().setPosition({5, -1, 2});
  // The wall is moved while still inactive, so the build in its next frame uses the new placement.
  wall.gameObject().SetActive(true);
  frames(1);
  ASSERT_EQ(wall.objects.size(), 25u);
  // Cell 0 is in the top row, 0.5 above the wall's position: -1 + 0.5 = -0.5.
  EXPECT_NEAR(glm::distance(wall.objects[0].transform().position(), Vec3(5, -0.5f, 2)), 0, 1e-5);
}

}  // namespace
