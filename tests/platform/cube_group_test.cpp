// Standing cube groups: their merged outer faces, and the gatherer handing
// them over merged only while their cubes hold still.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/cube_group.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render_frame.h"

namespace {

using namespace engine;

// Makes small sets of cubes by hand, runs them through mergeOuterFaces and checks the returned
// faces by count and by geometry. The second half builds real objects under a CubeGroup and calls
// buildRenderFrame again and again, reading from the frame how many cubes came singly and how many
// merged. What one frame gives there depends on the frame before it, so the order of the gather()
// calls is part of the test.
const Material kWall{"Wall", Color{0.2f, 0.7f, 0.4f, 0.9f}, 24, 0.3f, 0.3f, 0.03f};
// Alpha is 1 here and 0.9 in kWall; in spite of the name, the per-material test expects this one's
// part to be opaque and kWall's to be translucent.
const Material kGlass{"Glass", Color{1, 1, 1, 1}, 24, 0.3f, 0.3f, 0};

GroupCube cube(Vec3 at, float size = 1, const Material* m = &kWall) {
  return {glm::scale(glm::translate(Mat4(1), at), Vec3(size)), m, Color{}};
}

int facesOf(const std::vector<MergedCubes>& parts) {
  int faces = 0;
  for (const MergedCubes& p : parts) faces += p.faceCount();
  return faces;
}

Vec3 positionOf(const MergedVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vec3 normalOf(const MergedVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

// Takes the point into each cube's own space, where the cube spans -0.5 to 0.5 on every axis, so
// turned, scaled and mirrored cubes need no special case. The comparison is strict: a point
// exactly on a face is not inside.
bool insideAny(const std::vector<GroupCube>& cubes, Vec3 p) {
  for (const GroupCube& c : cubes) {
    const Vec3 local = Vec3(glm::inverse(c.local) * Vec4(p, 1));
    if (glm::all(glm::lessThan(glm::abs(local), Vec3(0.5f)))) return true;
  }
  return false;
}

// Every face kept is one a player can see: some part of it, next to one of its
// corners, looks out into open space rather than into a neighbour, and both of
// its triangles wind counter-clockwise seen from outside (their normal agrees
// with the face's leaning vertex normals).
void expectEveryFaceLooksOut(const std::vector<GroupCube>& cubes, const std::vector<MergedCubes>& parts) {
  for (const MergedCubes& part : parts) {
    // Four vertices and six indices a face, so ten faces make 40 and 60. A failed ASSERT leaves
    // this helper before the loops below could index past the end; the calling test carries on.
    ASSERT_EQ(part.indices.size(), part.vertices.size() / 4 * 6);
    for (size_t f = 0; f < part.vertices.size(); f += 4) {
      const MergedVertex* corner = &part.vertices[f];
      Vec3 centre(0), normal(0);
      // The corner normals lean, so their normalized sum stands for the face's outward direction.
      for (int k = 0; k < 4; ++k) centre += positionOf(corner[k]) / 4.0f, normal += normalOf(corner[k]);
      normal = glm::normalize(normal);
      bool open = false;
      // Samples lie nine tenths of the way to a corner and 0.01 outwards. With corners at 0.5 that
      // is 0.45, which still lands in the strip left open by a neighbour shifted 0.1, whose side
      // starts at -0.4. One open sample is enough.
      for (int k = 0; k < 4 && !open; ++k)
        open = !insideAny(cubes, glm::mix(centre, positionOf(corner[k]), 0.9f) + 0.01f * normal);
      EXPECT_TRUE(open) << "face " << f / 4 << " at " << centre.x << "," << centre.y << "," << centre.z
                        << " is hidden against a neighbour";
      auto at = [&](size_t index) { return positionOf(part.vertices[part.indices[index]]); };
      // f counts vertices, so f = 8 is face 2, with indices 12 to 17 and triangles at 12 and 15.
      // This relies on faces standing in the same order in both arrays.
      for (size_t t = f / 4 * 6; t < f / 4 * 6 + 6; t += 3)
        EXPECT_GT(glm::dot(glm::cross(at(t + 1) - at(t), at(t + 2) - at(t)), normal), 0) << "face " << f / 4;
    }
  }
}

TEST(MergedFaces, FacesAgainstAWholeNeighbourAreDroppedAndNoOthers) {
  // A negative scale on one axis reverses the winding of triangles carried through the matrix, so
  // these cases also check that the merge still winds them outwards.
  const Mat4 mirrored = glm::scale(glm::translate(Mat4(1), Vec3(1, 0, 0)), Vec3(-1, 1, 1));
  // Turned a quarter of a right angle about the axis the two share: its face
  // lies against the first cube's but leaves that face's corners open.
  const Mat4 turned = glm::rotate(glm::translate(Mat4(1), Vec3(1, 0, 0)), glm::radians(45.0f), Vec3(1, 0, 0));
  const struct {
    const char* name;
    std::vector<GroupCube> cubes;
    // Six per cube, less two for each pair of cubes meeting in a whole face: the L of three has
    // two such pairs, 18 - 4 = 14. Partial contact takes nothing away.
    int faces;
  } cases[] = {
      {"one cube", {cube({0, 0, 0})}, 6},
      {"two side by side", {cube({0, 0, 0}), cube({1, 0, 0})}, 10},
      {"two stacked", {cube({0, 0, 0}), cube({0, 1, 0})}, 10},
      {"a gap between", {cube({0, 0, 0}), cube({2, 0, 0})}, 12},
      {"a smaller cube where a neighbour would be", {cube({0, 0, 0}), cube({1, 0, 0}, 0.5f)}, 12},
      {"a row of three", {cube({0, 0, 0}), cube({1, 0, 0}), cube({2, 0, 0})}, 14},
      {"a mirrored neighbour is the same box", {cube({0, 0, 0}), {mirrored, &kWall, Color{}}}, 10},
      {"a mirrored cube with neighbours on both sides",
       {cube({0, 0, 0}), {mirrored, &kWall, Color{}}, cube({2, 0, 0}), cube({1, 1, 0})}, 18},
      {"a turned neighbour leaves the face's corners open", {cube({0, 0, 0}), {turned, &kWall, Color{}}}, 12},
      {"a neighbour half a cube higher leaves half the face open", {cube({0, 0, 0}), cube({1, 0.5f, 0})}, 12},
      {"a neighbour a tenth of a cube off leaves a strip open", {cube({0, 0, 0}), cube({1, 0, 0.1f})}, 12},
      {"materials apart, faces between still hidden", {cube({0, 0, 0}), cube({1, 0, 0}, 1, &kGlass)}, 10},
      {"an L of three", {cube({0, 0, 0}), cube({1, 0, 0}), cube({1, 1, 0})}, 14},
      {"a column and a row", {cube({0, 0, 0}), cube({0, 1, 0}), cube({0, 0, 1}), cube({1, 0, 0})}, 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parts = mergeOuterFaces(c.cubes);
    EXPECT_EQ(facesOf(parts), c.faces);
    expectEveryFaceLooksOut(c.cubes, parts);
  }
}

TEST(MergedFaces, OnePartPerMaterialFacingOutwardsAndBounded) {
  // The two wall cubes do not touch, yet must share one part, which comes before the glass.
  const auto parts = mergeOuterFaces({cube({0, 0, 0}), cube({1, 0, 0}, 1, &kGlass), cube({2, 0, 0})});
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].material, &kWall);
  EXPECT_TRUE(parts[0].translucent);
  EXPECT_FALSE(parts[1].translucent);
  EXPECT_NE(parts[0].version, parts[1].version);
  for (const MergedCubes& part : parts) {
    ASSERT_EQ(part.indices.size(), part.vertices.size() / 4 * 6);
    for (size_t f = 0; f < part.vertices.size(); f += 4) {
      // Both triangles wind counter-clockwise seen from outside: their
      // normal agrees with the face's vertex normals.
      auto at = [&](size_t index) {
        const MergedVertex& v = part.vertices[part.indices[index]];
        return Vec3(v.position[0], v.position[1], v.position[2]);
      };
      const MergedVertex* v = &part.vertices[f];
      const Vec3 n(v[0].normal[0], v[0].normal[1], v[0].normal[2]);
      for (size_t t = f / 4 * 6; t < f / 4 * 6 + 6; t += 3)
        EXPECT_GT(glm::dot(glm::cross(at(t + 1) - at(t), at(t + 2) - at(t)), n), 0) << "face " << f / 4;
      for (int k = 0; k < 4; ++k) {
        const Vec3 p(v[k].position[0], v[k].position[1], v[k].position[2]);
        // The slack absorbs float rounding for corners lying right on the bounding sphere.
        EXPECT_LE(glm::length(p - part.centre), part.radius + 1e-4f);
      }
    }
  }
}

// Three touching cubes in a row under one CubeGroup, with the engine reset before and after each
// test. frame_ is reused by the gather() calls of a test, as a running game would reuse its frame.
class CubeGroupGather : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    wall_ = CreateObject("Wall");
    wall_.AddComponent<CubeGroup>();
    wall_.transform().setPosition({0, 0, 10});
    for (int i = 0; i < 3; ++i) {
      GameObject c = CreateObject("Cube");
      c.AddComponent<MeshRenderer>().sharedMaterial = &kWall;
      // Parented before it is placed, so the position set next is read in the wall's space.
      c.transform().SetParent(wall_.transform());
      c.transform().setLocalPosition({static_cast<float>(i), 0, 0});
      cubes_.push_back(c);
    }
  }
  void TearDown() override { Engine::reset(); }

  // Cubes handed over one by one, and merged cubes.
  std::pair<size_t, int> gather() {
    buildRenderFrame(frame_, 100, 100);
    size_t single = 0;
    for (const CubeBatch& b : frame_.cubes) single += b.models.size();
    // Counts cubes rather than faces, so the two numbers together give the active cubes, whichever
    // way they were handed over.
    int merged = 0;
    for (const MergedCubesDraw& d : frame_.mergedCubes) merged += d.cubes->cubeCount;
    return {single, merged};
  }

  GameObject wall_;
  std::vector<GameObject> cubes_;
  RenderFrame frame_;
};

// Each change to a cube costs one frame of single cubes; the next frame without a change merges
// them again.
TEST_F(CubeGroupGather, CubesThatHoldStillAreMergedAndCubesThatMoveAreNot) {
  using Counts = std::pair<size_t, int>;
  EXPECT_EQ(gather(), Counts(3, 0)) << "new cubes: one by one";
  EXPECT_EQ(gather(), Counts(0, 3)) << "still: merged";
  // The EXPECT above does not stop the test, so at() is used: it throws if nothing was merged
  // instead of reading past the end.
  const uint64_t built = frame_.mergedCubes.at(0).cubes->version;
  EXPECT_EQ(gather(), Counts(0, 3));
  EXPECT_EQ(frame_.mergedCubes.at(0).cubes->version, built) << "built once while standing";

  wall_.transform().setPosition({1, 0, 12});   // the group moves or turns as one
  EXPECT_EQ(gather(), Counts(0, 3));
  // Column 3 of the matrix is its translation: the group's move shows up in the draw while the
  // cubes keep their places within the wall.
  EXPECT_EQ(Vec3(frame_.mergedCubes.at(0).model[3]), Vec3(1, 0, 12));

  cubes_[1].transform().setLocalPosition({1, 0.5f, 0});   // a cube flies off
  EXPECT_EQ(gather(), Counts(3, 0));
  EXPECT_EQ(gather(), Counts(0, 3)) << "it landed: merged again";
  EXPECT_NE(frame_.mergedCubes.at(0).cubes->version, built);

  // A cube takes another tint (a flash): one by one, then merged in it.
  const Color flash{1, 0.5f, 0.25f, 1};
  cubes_[0].GetComponent<MeshRenderer>()->tint = flash;
  EXPECT_EQ(gather(), Counts(3, 0));
  EXPECT_EQ(gather(), Counts(0, 3));
  // The tint is stored in the vertices, so a new colour needs a new merge. The pointer reaches
  // into the current merged cubes and is read before the next gather().
  const float* tint = frame_.mergedCubes.at(0).cubes->vertices.at(0).tint;
  EXPECT_TRUE((Color{tint[0], tint[1], tint[2], tint[3]} == flash));

  cubes_[2].SetActive(false);
  EXPECT_EQ(gather(), Counts(2, 0));
  EXPECT_EQ(gather(), Counts(0, 2));
}

}  // namespace
