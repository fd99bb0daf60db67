// The jelly's figure of cubes, and its burst at a crash.
#include <vector>

#include "obstacles/flying_pieces.h"
#include "runner/run_fixture.h"

namespace runtest {
namespace {

using jelly::ObjectTypeDefinitions;

class FigureTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    startRun();
  }
  void drawFamily(int family) {
    jelly().mType = family;
    jelly().mTypeIndex = 0;
    jelly().drawType();
  }
};

// The cubes hang from the figure's root, which hangs from the jelly, so they
// move with it.
TEST_F(FigureTest, BlockIsNineCubesAllUnderTheJellysFigure) {
  drawFamily(ObjectTypeDefinitions::OT_C);
  ASSERT_EQ(jelly().cubeList.size(), 9u);
  ASSERT_TRUE(jelly().figure);
  EXPECT_EQ(jelly().figure.transform().parent(), jelly().transform());
  for (engine::GameObject cube : jelly().cubeList)
    EXPECT_EQ(cube.transform().parent(), jelly().figure.transform());
}

TEST_F(FigureTest, BarStandsInColumnTwoRowsOneToThree) {
  drawFamily(ObjectTypeDefinitions::OT_I);
  ASSERT_EQ(jelly().cubeList.size(), 3u);
  const float s = jelly().cubePrefab.transform().localScale().x;
  // Row r stands at height (5 - r)·s, column c at c·s across, in the jelly's frame.
  const float heights[] = {4 * s, 3 * s, 2 * s};
  const engine::Mat4 toJelly = glm::inverse(jelly().transform().localToWorld());
  for (size_t i = 0; i < 3; ++i) {
    const engine::Vec3 local = engine::Vec3(toJelly * engine::Vec4(jelly().cubeList[i].transform().position(), 1));
    EXPECT_NEAR(local.x, 2 * s, 1e-5f);
    EXPECT_NEAR(local.y, heights[i], 1e-5f);
    EXPECT_NEAR(local.z, 0, 1e-5f);
  }
}

TEST_F(FigureTest, RedrawReplacesTheOldCubes) {
  drawFamily(ObjectTypeDefinitions::OT_C);
  const std::vector<engine::GameObject> old = jelly().cubeList;
  drawFamily(ObjectTypeDefinitions::OT_I);
  frames(1);  // destroyed objects go at the end of the frame
  for (engine::GameObject cube : old) EXPECT_FALSE(cube);
  EXPECT_EQ(jelly().cubeList.size(), 3u);
}

TEST_F(FigureTest, CubesCarryTheLevelsJellyMaterial) {
  drawFamily(ObjectTypeDefinitions::OT_C);
  const engine::GameObject body = jelly().cubeList.front().transform().GetChild(0).gameObject();
  ASSERT_NE(engine::Resources::LoadMaterial(jelly().materialPath), nullptr);
  EXPECT_EQ(body.GetComponent<engine::MeshRenderer>()->sharedMaterial,
            engine::Resources::LoadMaterial(jelly().materialPath));
}

// At a crash the figure's cubes fly apart, outwards, and are all gone after
// their short life, before the game-over screen returns to the menu.
TEST_F(FigureTest, ACrashBurstsTheFiguresCubesApartAndTheyAreGoneAfterTheirLife) {
  const struct {
    const char* figure;
    int family;
    size_t cubes;
  } cases[] = {{"block", ObjectTypeDefinitions::OT_C, 9}, {"bar", ObjectTypeDefinitions::OT_I, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.figure);
    drawFamily(c.family);
    const std::vector<engine::GameObject> cubes = jelly().cubeList;
    ASSERT_EQ(cubes.size(), c.cubes);
    // How far the cubes stand from their middle, on average.
    auto spread = [&cubes] {
      engine::Vec3 centre(0);
      for (engine::GameObject cube : cubes) centre += cube.transform().position() / float(cubes.size());
      float sum = 0;
      for (engine::GameObject cube : cubes) sum += glm::distance(cube.transform().position(), centre);
      return sum / float(cubes.size());
    };
    const float before = spread();

    creator().onHitObstacle(-1, jelly().roadPosition + 1, false, true);  // no wall has kind -1: a crash
    EXPECT_TRUE(jelly().cubeList.empty());
    ASSERT_TRUE(jelly().burst);
    EXPECT_EQ(jelly().burst->pieces(), cubes) << "the figure's own cubes fly, one piece each";

    frames(10);
    for (engine::GameObject cube : cubes) ASSERT_TRUE(cube) << "a piece is gone too soon";
    EXPECT_GT(spread(), before + 0.1f) << "the pieces do not fly apart";
    frames(static_cast<int>(jelly::FlyingPieces::kLifeSeconds * 60));
    for (engine::GameObject cube : cubes) EXPECT_FALSE(cube) << "a piece outlived its flight";
    EXPECT_TRUE(jelly().burst->pieces().empty());
    TearDown();
    SetUp();
  }
}

// However often the jelly bursts, at most one figure's pieces are in the air
// and every piece is destroyed in the end.
TEST_F(FigureTest, AHundredBurstsInARowLeaveNothingBehind) {
  const size_t jellyAndFigure = 2;
  std::vector<engine::GameObject> launched;
  for (int n = 0; n < 100; ++n) {
    drawFamily(ObjectTypeDefinitions::OT_C);
    launched.insert(launched.end(), jelly().cubeList.begin(), jelly().cubeList.end());
    jelly().explodePlayer();
    ride(n % 10 == 0 ? 60 : 3);
    // The jelly, its figure root, the figure shown now (a passed row may
    // have drawn one) and one burst of nine, each cube with its body.
    EXPECT_LE(engine::GetDescendants(jelly().gameObject()).size(),
              jellyAndFigure + 2 * jelly().cubeList.size() + 2 * 9)
        << "burst " << n;
  }
  ride(static_cast<int>(jelly::FlyingPieces::kLifeSeconds * 60) + 1);
  for (engine::GameObject piece : launched) ASSERT_FALSE(piece) << "a piece was never destroyed";
  EXPECT_EQ(engine::GetDescendants(jelly().gameObject()).size(), jellyAndFigure + 2 * jelly().cubeList.size());
}

}  // namespace
}  // namespace runtest
