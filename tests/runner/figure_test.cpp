// The jelly's figure of cubes.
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

TEST_F(FigureTest, BurstRemovesTheFigure) {
  drawFamily(ObjectTypeDefinitions::OT_C);
  const std::vector<engine::GameObject> cubes = jelly().cubeList;
  jelly().explodePlayer();
  frames(1);
  EXPECT_TRUE(jelly().cubeList.empty());
  for (engine::GameObject cube : cubes) EXPECT_FALSE(cube);
}

}  // namespace
}  // namespace runtest
