// Border pieces: the figure they build, when, and in which material.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_data/saved_keys.h"
#include "obstacles/test_scene.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using jelly::Border;
using jelly::ObjectTypeDefinitions;

// Puts borders into the test scene by copying the border template. The tests call loadTemplates
// before newBorder, because the copy is made from t.border.
class BorderTest : public jellytest::FigureTest {
 protected:
  Border& newBorder(Vec3 position = {0, 0, 0}, engine::Quat rotation = engine::yaw(0)) {
    return *engine::Instantiate(t.border, position, rotation).GetComponent<Border>();
  }
};

TEST_F(BorderTest, WithNothingPendingABorderBuildsNothingFrameAfterFrame) {
  loadTemplates();
  Border& border = newBorder();
  // A type of -1 means no figure is pending; the frames that follow must leave the border as it
  // is.
  ASSERT_EQ(border.mType, -1);
  frames(3);
  EXPECT_TRUE(border.cubeList.empty());
  EXPECT_EQ(border.transform().childCount(), 0);
  EXPECT_EQ(border.level, nullptr) << "no build, no level taken";
}

TEST_F(BorderTest, EachShapeStandsUpwardsCellByCellInTheBordersFrame) {
  loadTemplates();
  const auto& defs = ObjectTypeDefinitions::shared();
  const Vec3 origin{2, -1, 4};
  const engine::Quat turn = engine::yaw(-60);
  const float s = t.borderCube.transform().localScale().x;  // one cube a cell
  for (int shape = 0; shape < ObjectTypeDefinitions::OT_Count; ++shape) {
    SCOPED_TRACE("shape " + std::to_string(shape));
    Border& border = newBorder(origin, turn);
    // The two fields part ways in the build: mType is the request and is reset to -1 once served,
    // while mTypeIndex keeps the shape.
    border.mType = border.mTypeIndex = shape;
    border.createObject();
    EXPECT_EQ(border.mType, -1);
    EXPECT_EQ(border.mTypeIndex, shape) << "the shape shown stays recorded";
    // Row r at height r·s (the other way up from a wall), column c along x.
    std::vector<Vec3> expected;
    // OT_I, for example, fills elements 7, 12 and 17, which are rows 1 to 3 of column 2. Its cubes
    // stand at (2s, s, 0), (2s, 2s, 0) and (2s, 3s, 0) before the turn and the shift to the
    // origin.
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        if (defs.TypeDefList[shape][5 * r + c] == 1) expected.push_back(origin + turn * Vec3(c * s, r * s, 0));
    // Stops the test on a wrong count, since the loop below indexes cubeList by the expected size.
    // The cubes must also come in row-major order.
    ASSERT_EQ(border.cubeList.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(glm::distance(border.cubeList[i].transform().position(), expected[i]), 0, 1e-5);
      EXPECT_EQ(border.cubeList[i].transform().parent().gameObject(), border.gameObject());
    }
  }
}

TEST_F(BorderTest, BuildingAgainReplacesTheFigure) {
  loadTemplates();
  Border& border = newBorder();
  border.mType = ObjectTypeDefinitions::OT_C;
  border.createObject();
  // A copy of the handles, because the next build replaces the border's own list. A handle to a
  // destroyed object tests false, which is how the old cubes are checked below.
  const std::vector<GameObject> first = border.cubeList;
  ASSERT_EQ(first.size(), 9u);

  border.mType = ObjectTypeDefinitions::OT_I;  // the next frame builds it
  frames(1);
  EXPECT_EQ(border.cubeList.size(), 3u);
  for (GameObject cube : first) EXPECT_FALSE(cube);
  // Three children, not twelve: the nine cubes of the first figure must leave the hierarchy as
  // well as the list.
  EXPECT_EQ(border.transform().childCount(), 3);
}

// Both keys are stored before the scene is loaded. The endless flag must not switch borders to
// level 0's look, although an endless lookup in the level table gives level 0.
TEST_F(BorderTest, TheMaterialIsTheStoredLevelsBorderMaterialAlsoInTheEndlessMode) {
  jelly::SavedKeys::setLevel(7);
  jelly::SavedKeys::setInfiniteLevel(jelly::SavedKeys::kEndlessMode);
  loadTemplates();
  Border& border = newBorder();
  border.mType = ObjectTypeDefinitions::OT_LM;
  border.createObject();
  ASSERT_NE(border.level, nullptr);
  EXPECT_EQ(border.level->LevelNumber(), 7);
  EXPECT_EQ(border.materialPath, "Materials/Jelly01") << "level 7's borders, not level 0's Jelly03";
  ASSERT_FALSE(border.cubeList.empty());
  ASSERT_NE(jellytest::cubeMaterial(border.cubeList[0]), nullptr);
  EXPECT_EQ(jellytest::cubeMaterial(border.cubeList[0])->name, "Jelly01");
}

}  // namespace
