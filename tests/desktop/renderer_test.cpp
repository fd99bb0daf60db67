// The GL ES renderer, drawn in a real window and read back.
#include <cmath>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"
#include "platform/cube_group.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/sky.h"

namespace desktop_test {
namespace {

using namespace engine;

const Material kRed{"Red", Color{0.9f, 0.1f, 0.1f, 1}, 32, 0.3f, 0.2f, 0};
const Material kBlue{"Blue", Color{0.1f, 0.2f, 0.9f, 1}, 32, 0.3f, 0.2f, 0.05f};
const Material kGreenGlass{"GreenGlass", Color{0.1f, 0.9f, 0.1f, 0.5f}, 32, 0, 0, 0};

CubeBatch batchOf(const Material* m, std::initializer_list<Mat4> models) {
  CubeBatch b;
  b.material = m;
  for (const Mat4& model : models) {
    b.models.push_back(model);
    b.tints.push_back(Color{});
  }
  return b;
}

bool redDominates(Rgba c) { return c.r > 2 * c.g && c.r > 2 * c.b; }
bool blueDominates(Rgba c) { return c.b > 2 * c.r && c.b > c.g + 40; }
bool nearlyEqual(Rgba a, Rgba b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

using Renderer = GlTest;

TEST_F(Renderer, ClearsToTheFogColourAndDrawsEachMaterialsCubesWhereTheyProject) {
  RenderFrame frame = cameraFrame();
  const Vec3 left(-0.8f, 0.5f, 3), right(0.8f, 0.5f, 3);
  frame.cubes.push_back(batchOf(&kRed, {cubeAt(left, 0.6f)}));
  frame.cubes.push_back(batchOf(&kBlue, {cubeAt(right, 0.6f)}));
  UiDraw label;
  label.kind = UiDraw::Kind::Text;
  label.rect = Rect{20, 860, 500, 80};
  label.text = "Level 12";
  label.fontSize = 48;
  label.color = Color{1, 1, 1, 1};
  frame.ui.push_back(label);

  const Pixels p = render(frame);
  ASSERT_EQ(p.width, kWidth);
  ASSERT_EQ(p.height, kHeight);
  const Rgba fog = toRgba(frame.fogColor);
  for (glm::ivec2 corner : {glm::ivec2(2, 2), glm::ivec2(kWidth - 3, 2), glm::ivec2(2, 500)})
    EXPECT_TRUE(nearlyEqual(p.at(corner.x, corner.y), fog, 1)) << corner.x << "," << corner.y;
  const glm::ivec2 l = project(frame, left), r = project(frame, right);
  EXPECT_TRUE(redDominates(p.at(l.x, l.y)));
  EXPECT_TRUE(blueDominates(p.at(r.x, r.y)));
  EXPECT_GT(p.countDiffering(20, 860, 520, 940, fog), 500) << "the label's glyphs";
  EXPECT_LE(renderer().lastDrawCalls(), 2 + 2);
}

TEST_F(Renderer, DrawsThousandsOfCubesWithOneCallPerMaterial) {
  RenderFrame frame = cameraFrame();
  const Material* materials[] = {&kRed, &kBlue, nullptr};
  for (const Material* m : materials) frame.cubes.push_back(batchOf(m, {}));
  for (int i = 0; i < 3000; ++i) {
    const Vec3 at(-1.5f + 0.1f * (i % 30), 0.1f * ((i / 30) % 10), 2 + 0.3f * (i / 300));
    CubeBatch& b = frame.cubes[i % 3];
    b.models.push_back(cubeAt(at, 0.08f));
    b.tints.push_back(Color{});
  }
  render(frame);
  EXPECT_EQ(renderer().lastDrawCalls(), 3);
}

TEST_F(Renderer, AMirroredCubeLooksLikeTheCubeItMirrors) {
  Rgba seen[2];
  for (int mirrored = 0; mirrored < 2; ++mirrored) {
    RenderFrame frame = cameraFrame();
    const Mat4 model = glm::scale(cubeAt({0, 0.5f, 2}, 0.8f), Vec3(mirrored ? -1 : 1, 1, 1));
    frame.cubes.push_back(batchOf(&kRed, {model}));
    const Pixels p = render(frame);
    const glm::ivec2 c = project(frame, {0, 0.5f, 2});
    seen[mirrored] = p.at(c.x, c.y);
  }
  EXPECT_TRUE(redDominates(seen[0]));
  EXPECT_TRUE(nearlyEqual(seen[0], seen[1], 3));
}

// The scene is gathered as the game gathers it, through its camera, whose
// view mirrors z (the world is left-handed). The fog is clear up to the
// cube's near face and total before its far face, so the centre pixel tells
// which of the two the renderer kept.
TEST_F(Renderer, ALitCubeShowsItsNearFaceAtItsCentre) {
  Engine::reset();
  GameObject camera = CreateObject("Camera");
  camera.AddComponent<Camera>();
  camera.transform().setPosition({0, 1, -4});
  GameObject cube = CreateObject("Cube");
  cube.transform().setPosition({0, 1, 0});
  cube.AddComponent<MeshRenderer>().sharedMaterial = &kRed;
  RenderSettings::setFogColor(Color{0.1f, 0.2f, 0.4f, 1});
  RenderSettings::setFogRange(3.9f, 4.1f);   // the near face is 3.5 away, the far one 4.5

  RenderFrame frame;
  buildRenderFrame(frame, kWidth, kHeight);
  const Pixels p = render(frame);
  const Rgba centre = p.at(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(redDominates(centre)) << centre.r << "," << centre.g << "," << centre.b;
  EXPECT_FALSE(nearlyEqual(centre, toRgba(frame.fogColor), 8)) << "the far face, drawn in the fog";
  RenderSettings::reset();
  Engine::reset();
}

// Handing the opaque scene to the rasteriser before the translucent cubes
// are issued changes when it is drawn, never what: the picture of an opaque
// cube seen through a glass one is the same to the last bit either way.
TEST_F(Renderer, TheOpaqueSceneFlushedEarlyDrawsTheSamePicture) {
  Engine::reset();
  GameObject camera = CreateObject("Camera");
  camera.AddComponent<Camera>();
  camera.transform().setPosition({0, 1, -4});
  RenderSettings::setFogColor(Color{0.1f, 0.2f, 0.4f, 1});
  GameObject behind = CreateObject("Opaque");
  behind.transform().setPosition({0.2f, 1, 1});
  behind.AddComponent<MeshRenderer>().sharedMaterial = &kRed;
  GameObject glass = CreateObject("Glass");
  glass.transform().setPosition({0, 1, 0});
  glass.AddComponent<MeshRenderer>().sharedMaterial = &kGreenGlass;
  RenderFrame frame;
  buildRenderFrame(frame, kWidth, kHeight);
  const Pixels asOne = render(frame);
  renderer().flushOpaqueEarly(true);
  const Pixels split = render(frame);
  renderer().flushOpaqueEarly(false);
  const glm::ivec2 through = project(frame, Vec3(0.1f, 1, -0.5f));
  EXPECT_FALSE(nearlyEqual(asOne.at(through.x, through.y), toRgba(frame.fogColor), 8)) << "the cubes are in the picture";
  EXPECT_TRUE(asOne.rgba == split.rgba);
  RenderSettings::reset();
  Engine::reset();
}

// Standing groups of one material in view are drawn in one call, however
// many there are; when one of them breaks (a cube flies off), it is built
// again, and the others are drawn exactly as before.
TEST_F(Renderer, StandingGroupsOfOneMaterialTakeOneDrawAndOutliveABreak) {
  for (const Material* material : {&kRed, &kGreenGlass}) {
    SCOPED_TRACE(material->name);
    Engine::reset();
    GameObject camera = CreateObject("Camera");
    camera.AddComponent<Camera>();
    camera.transform().setPosition({0, 1, -4});
    RenderSettings::setFogColor(Color{0.1f, 0.2f, 0.4f, 1});
    // Three walls of two cubes side by side, all of them in the picture.
    const float wallX[] = {-0.9f, 0.0f, 0.9f};
    const float half = 0.175f;   // half a cube
    std::vector<GameObject> cubes;
    for (const float x : wallX) {
      GameObject wall = CreateObject("Wall");
      wall.AddComponent<CubeGroup>();
      wall.transform().setPosition({x, 0.7f, 0});
      for (const float dx : {-half, half}) {
        GameObject cube = CreateObject("Cube");
        cube.AddComponent<MeshRenderer>().sharedMaterial = material;
        cube.transform().SetParent(wall.transform(), false);
        cube.transform().setLocalPosition({dx, 0, 0});
        cube.transform().setLocalScale(Vec3(2 * half));
        cubes.push_back(cube);
      }
    }
    RenderFrame frame;
    auto settled = [&] {   // the first gather after a change draws the cubes one by one
      for (int i = 0; i < 2; ++i) buildRenderFrame(frame, kWidth, kHeight);
      EXPECT_EQ(frame.mergedCubes.size(), 3u);
      EXPECT_TRUE(frame.cubes.empty() || frame.cubes[0].models.empty());
      return render(frame);
    };
    const Pixels before = settled();
    EXPECT_EQ(renderer().lastDrawCalls(), 1) << "three groups, one draw";
    const Rgba fog = toRgba(frame.fogColor);
    auto nearFaceOf = [&](float x) { return project(frame, Vec3(x, 0.7f, -half)); };

    // The middle wall's right cube flies off, out of view.
    cubes[3].transform().setLocalPosition({half, 40, 0});
    const Pixels after = settled();
    EXPECT_EQ(renderer().lastDrawCalls(), 1);
    for (const float x : {wallX[0] - half, wallX[0] + half, wallX[1] - half, wallX[2] - half, wallX[2] + half}) {
      const glm::ivec2 at = nearFaceOf(x);
      EXPECT_FALSE(nearlyEqual(before.at(at.x, at.y), fog, 8)) << x;
      EXPECT_TRUE(nearlyEqual(before.at(at.x, at.y), after.at(at.x, at.y), 0)) << "unchanged at " << x;
    }
    const glm::ivec2 gone = nearFaceOf(wallX[1] + half);
    EXPECT_FALSE(nearlyEqual(before.at(gone.x, gone.y), fog, 8));
    EXPECT_TRUE(nearlyEqual(after.at(gone.x, gone.y), fog, 8)) << "the cube that flew off";
    RenderSettings::reset();
    Engine::reset();
  }
}

// What the renderer keeps of a group's merged faces (a standing group's faces
// placed in the world and its combined mesh, a moving figure's mesh) follows
// the group: one built anew at the same address, as a rebuilt group may well
// be, shows its new faces in its new material, and one moved as a whole is
// drawn where it stands now.
TEST_F(Renderer, WhatIsKeptOfMergedFacesFollowsAGroupRebuiltInPlaceOrMoved) {
  const std::vector<GroupCube> two = {{cubeAt({-0.2f, 0, 0}, 0.4f), &kRed, Color{}},
                                      {cubeAt({0.2f, 0, 0}, 0.4f), &kRed, Color{}}};
  for (const bool moving : {false, true}) {
    SCOPED_TRACE(moving ? "a moving figure" : "a standing group");
    MergedCubes wall = mergeOuterFaces(two).at(0);
    RenderFrame frame = cameraFrame();
    frame.mergedCubes.push_back({&wall, glm::translate(Mat4(1), Vec3(0, 0.5f, 2)), moving});
    const Rgba fog = toRgba(frame.fogColor);
    auto at = [&](const Pixels& p, float x) {   // the middle of a near face at x
      const glm::ivec2 point = project(frame, {x, 0.5f, 1.8f});
      return p.at(point.x, point.y);
    };
    auto shows = [&](const Pixels& p, float x) { return !nearlyEqual(at(p, x), fog, 8); };

    Pixels p = render(frame);
    EXPECT_EQ(renderer().lastDrawCalls(), 1);
    EXPECT_TRUE(shows(p, -0.2f));
    EXPECT_TRUE(shows(p, 0.2f));

    wall = mergeOuterFaces({two[1]}).at(0);   // the left cube flew off
    p = render(frame);
    EXPECT_FALSE(shows(p, -0.2f)) << "the cube that flew off";
    EXPECT_TRUE(shows(p, 0.2f));
    EXPECT_TRUE(redDominates(at(p, 0.2f)));

    // The same shape again, in another material (a group of the same figure
    // built where another stood).
    wall = mergeOuterFaces({{two[1].local, &kBlue, Color{}}}).at(0);
    p = render(frame);
    EXPECT_TRUE(blueDominates(at(p, 0.2f))) << "drawn in the material it had before";

    frame.mergedCubes[0].model = glm::translate(Mat4(1), Vec3(0.6f, 0.5f, 2));   // the group moves as one
    p = render(frame);
    EXPECT_FALSE(shows(p, 0.2f)) << "where it stood";
    EXPECT_TRUE(shows(p, 0.8f)) << "where it stands";
  }
}

// A standing group's combined mesh is uploaded when a group in it changes,
// not every frame: groups of one material but two cube sizes (drawn with two
// wobbles) keep a mesh each, and one that moves uploads only its own.
TEST_F(Renderer, StandingGroupsAreUploadedAgainOnlyWhenTheyChange) {
  const MergedCubes small = mergeOuterFaces({{cubeAt({-0.3f, 0, 0}, 0.2f), &kBlue, Color{}}}).at(0);
  const MergedCubes large = mergeOuterFaces({{cubeAt({0.3f, 0, 0}, 0.4f), &kBlue, Color{}}}).at(0);
  RenderFrame frame = cameraFrame();
  const Mat4 placed = glm::translate(Mat4(1), Vec3(0, 0.5f, 2));
  frame.mergedCubes = {{&small, placed, false}, {&large, placed, false}};
  render(frame);
  EXPECT_EQ(renderer().lastStats().mergedUploads, 2) << "two cube sizes, two meshes";
  for (int i = 0; i < 3; ++i) {
    render(frame);
    EXPECT_EQ(renderer().lastStats().mergedUploads, 0) << "nothing changed, frame " << i;
  }
  frame.mergedCubes[1].model = glm::translate(placed, Vec3(0.1f, 0, 0));
  render(frame);
  EXPECT_EQ(renderer().lastStats().mergedUploads, 1) << "the large one moved";
  render(frame);
  EXPECT_EQ(renderer().lastStats().mergedUploads, 0);
}

// A standing group drawn from its merged faces looks as its cubes drawn one
// by one do, where a player looks at them: the middle of each near face.
TEST_F(Renderer, AStandingGroupLooksLikeItsCubes) {
  for (const Material* material : {&kRed, &kGreenGlass}) {
    Engine::reset();
    GameObject camera = CreateObject("Camera");
    camera.AddComponent<Camera>();
    camera.transform().setPosition({0, 1, -4});
    GameObject wall = CreateObject("Wall");
    wall.AddComponent<CubeGroup>();
    wall.transform().setPosition({-0.6f, 0.7f, 0});
    wall.transform().setEulerAngles({0, 20, 0});
    const Vec3 cells[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    for (const Vec3 cell : cells) {
      GameObject cube = CreateObject("Cube");
      cube.AddComponent<MeshRenderer>().sharedMaterial = material;
      cube.transform().SetParent(wall.transform(), false);
      cube.transform().setLocalPosition(0.5f * cell);
      cube.transform().setLocalScale(Vec3(0.5f));
    }
    RenderSettings::setFogColor(Color{0.1f, 0.2f, 0.4f, 1});
    RenderFrame frame;
    Pixels seen[2];
    for (int pass = 0; pass < 2; ++pass) {   // one by one, then merged
      buildRenderFrame(frame, kWidth, kHeight);
      ASSERT_EQ(frame.mergedCubes.empty(), pass == 0);
      seen[pass] = render(frame);
    }
    const Mat4 placed = glm::translate(Mat4(1), Vec3(-0.6f, 0.7f, 0)) *
                        glm::rotate(Mat4(1), glm::radians(20.0f), Vec3(0, 1, 0));
    for (const Vec3 cell : cells) {
      const Vec3 nearFace = Vec3(placed * Vec4(0.5f * cell - Vec3(0, 0, 0.25f), 1));
      const glm::ivec2 at = project(frame, nearFace);
      const Rgba single = seen[0].at(at.x, at.y), merged = seen[1].at(at.x, at.y);
      EXPECT_FALSE(nearlyEqual(single, toRgba(frame.fogColor), 8)) << material->name;
      EXPECT_TRUE(nearlyEqual(single, merged, 6))
          << material->name << " " << single.r << "," << single.g << "," << single.b << " against " << merged.r
          << "," << merged.g << "," << merged.b;
    }
    RenderSettings::reset();
    Engine::reset();
  }
}

// Moving figures (items turning in place) are drawn as instances of their
// merged faces: figures of one shape share one mesh and one draw, whatever
// the number, a figure of another shape takes a draw of its own, and each
// looks as its cubes drawn one by one do, at whatever turn it stands. Like
// the cubes of one translucent batch, a figure right behind another of its
// kind is hidden by it, not seen through it.
TEST_F(Renderer, MovingFiguresOfOneShapeAreInstancesOfOneMeshInOneDraw) {
  for (const Material* material : {&kRed, &kGreenGlass}) {
    SCOPED_TRACE(material->name);
    Engine::reset();
    GameObject camera = CreateObject("Camera");
    camera.AddComponent<Camera>();
    camera.transform().setPosition({0, 1, -4});
    RenderSettings::setFogColor(Color{0.1f, 0.2f, 0.4f, 1});
    const std::vector<Vec3> ell = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const std::vector<Vec3> bar = {{0, 0, 0}, {0, 1, 0}};
    struct Figure {
      float x, z, turn;
      const std::vector<Vec3>* cells;
      GameObject object;
    };
    // Small enough that all four stand in the picture at every turn.
    constexpr float kSize = 0.25f;
    std::vector<Figure> figures = {{-1.0f, 0, 20, &ell, {}}, {-0.35f, 0, 40, &ell, {}}, {0.3f, 0, 60, &ell, {}},
                                   {0.9f, 0, 10, &bar, {}},  {-0.35f, 0.5f, 40, &ell, {}}};   // the last behind the second
    for (Figure& f : figures) {
      f.object = CreateObject("Item");
      f.object.AddComponent<CubeGroup>().moving = true;
      f.object.transform().setPosition({f.x, 0.7f, f.z});
      for (const Vec3 cell : *f.cells) {
        GameObject cube = CreateObject("Cube");
        cube.AddComponent<MeshRenderer>().sharedMaterial = material;
        cube.transform().SetParent(f.object.transform(), false);
        cube.transform().setLocalPosition(kSize * cell);
        cube.transform().setLocalScale(Vec3(kSize));
      }
    }
    RenderFrame frame;
    auto drawn = [&](bool merged) {
      for (Figure& f : figures) f.object.GetComponent<CubeGroup>()->enabled = merged;
      for (int i = 0; i < 2; ++i) buildRenderFrame(frame, kWidth, kHeight);
      EXPECT_EQ(frame.mergedCubes.size(), merged ? figures.size() : 0u);
      return render(frame);
    };
    for (const float extraTurn : {0.0f, -30.0f}) {
      for (Figure& f : figures) f.object.transform().setEulerAngles({0, f.turn + extraTurn, 0});
      const Pixels single = drawn(false);
      const Pixels merged = drawn(true);
      EXPECT_EQ(renderer().lastDrawCalls(), 2) << "two shapes, two draws";
      EXPECT_EQ(renderer().lastStats().figures, 5);
      for (const Figure& f : figures) {
        if (f.z > 0) continue;   // hidden
        const Mat4 placed = glm::translate(Mat4(1), Vec3(f.x, 0.7f, f.z)) *
                            glm::rotate(Mat4(1), glm::radians(f.turn + extraTurn), Vec3(0, 1, 0));
        for (const Vec3 cell : *f.cells) {
          const glm::ivec2 at = project(frame, Vec3(placed * Vec4(kSize * cell - Vec3(0, 0, kSize / 2), 1)));
          const Rgba one = single.at(at.x, at.y), instance = merged.at(at.x, at.y);
          EXPECT_FALSE(nearlyEqual(one, toRgba(frame.fogColor), 8)) << f.x;
          EXPECT_TRUE(nearlyEqual(one, instance, 6)) << f.x << " turned " << extraTurn << ": " << one.r << ","
                                                     << one.g << "," << one.b << " against " << instance.r << ","
                                                     << instance.g << "," << instance.b;
        }
      }
    }
    RenderSettings::reset();
    Engine::reset();
  }
}

// A cube behind the camera, or ahead in view but wholly beyond the fog's end,
// costs no draw call; one in the fog (from 10 to 40 away), even one whose
// centre lies beyond the end while its near side reaches into it, is drawn.
TEST_F(Renderer, CubesOutsideTheViewCostNoDrawCallAndCubesInTheFogAreKept) {
  const struct {
    const char* name;
    Vec3 at;
    float size;
    bool drawn;
  } cases[] = {
      {"behind the camera", {0, 0.5f, -20}, 0.5f, false},
      {"wholly beyond the fog's end", {0, 3, 40}, 0.5f, false},
      {"halfway into the fog", {0, 2, 20}, 2, true},
      {"its centre beyond the end, its near side before it", {0, 3, 37}, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RenderFrame frame = cameraFrame();
    frame.cubes.push_back(batchOf(&kRed, {cubeAt(c.at, c.size)}));
    const Pixels p = render(frame);
    const Rgba fog = toRgba(frame.fogColor);
    EXPECT_EQ(renderer().lastDrawCalls(), c.drawn ? 1 : 0);
    if (!c.drawn) {
      EXPECT_EQ(p.countDiffering(0, 0, kWidth, kHeight, fog, 2), 0);
    } else {
      const glm::ivec2 centre = project(frame, c.at);
      EXPECT_GT(p.at(centre.x, centre.y).r, fog.r + 2) << "the red shows through the fog";
    }
  }
}

// The translucent cube stands in front of the opaque one; whatever the order
// of the batches in the frame, the opaque one shows through it.
TEST_F(Renderer, TranslucentCubesBlendOverOpaqueOnesInEitherListOrder) {
  const Vec3 front(0, 0.5f, 1), back(0, 0.5f, 3);
  Rgba seen[2];
  for (int order = 0; order < 2; ++order) {
    RenderFrame frame = cameraFrame();
    CubeBatch glass = batchOf(&kGreenGlass, {cubeAt(front, 0.5f)});
    CubeBatch wall = batchOf(&kRed, {cubeAt(back, 1.5f)});
    if (order == 0) {
      frame.cubes.push_back(glass), frame.cubes.push_back(wall);
    } else {
      frame.cubes.push_back(wall), frame.cubes.push_back(glass);
    }
    const Pixels p = render(frame);
    const glm::ivec2 centre = project(frame, front);
    seen[order] = p.at(centre.x, centre.y);
    EXPECT_GT(seen[order].r, 60) << "the red wall shows through";
    EXPECT_GT(seen[order].g, 60) << "the green glass tints it";
  }
  EXPECT_TRUE(nearlyEqual(seen[0], seen[1], 2));
}

// The jelly's look: a translucent batch is one solid body under a skin. A
// cube right behind another of the same batch is hidden by it, face and all,
// while an opaque wall behind both still shows through.
TEST_F(Renderer, ATranslucentBatchShowsOnlyItsOuterSkin) {
  Rgba seen[2];
  for (int behind = 0; behind < 2; ++behind) {
    RenderFrame frame = cameraFrame();
    CubeBatch glass = batchOf(&kGreenGlass, {cubeAt({0, 0.5f, 1}, 0.5f)});
    if (behind) glass.models.push_back(cubeAt({0, 0.5f, 1.5f}, 0.5f)), glass.tints.push_back(Color{});
    frame.cubes.push_back(glass);
    frame.cubes.push_back(batchOf(&kRed, {cubeAt({0, 0.5f, 4}, 2)}));
    const Pixels p = render(frame);
    const glm::ivec2 centre = project(frame, {0, 0.5f, 1});
    seen[behind] = p.at(centre.x, centre.y);
  }
  EXPECT_GT(seen[0].r, 60) << "the red wall shows through";
  EXPECT_TRUE(nearlyEqual(seen[0], seen[1], 2)) << seen[0].g << " against " << seen[1].g;
}

TEST_F(Renderer, FogHidesWhatLiesBeyondItsEnd) {
  RenderFrame frame = cameraFrame();
  const Vec3 near(0, 0.5f, 2), far(0, 3, 50);
  frame.cubes.push_back(batchOf(&kRed, {cubeAt(near, 0.5f), cubeAt(far, 4)}));
  const Pixels p = render(frame);
  const glm::ivec2 n = project(frame, near), f = project(frame, far - Vec3(0, 0, 2));
  EXPECT_TRUE(redDominates(p.at(n.x, n.y)));
  EXPECT_TRUE(nearlyEqual(p.at(f.x, f.y), toRgba(frame.fogColor), 2));
}

// A flat quad standing across the view at z = 2, spanning x0..x1.
void standingQuad(Mesh& mesh, float x0, float x1) {
  mesh.vertices = {{x0, 0, 2}, {x1, 0, 2}, {x1, 1, 2}, {x0, 1, 2}};
  mesh.normals.assign(4, Vec3(0, 0, -1));
  mesh.uv = {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0.5f, 1}};
  mesh.triangles = {0, 1, 2, 0, 2, 3};
}

TEST_F(Renderer, MeshesAreUploadedAgainWhenTheirVersionChanges) {
  const Material road{"Road", Color{0.8f, 0.6f, 0.2f, 1}, 8, 0, 0, 0};
  Mesh mesh;
  standingQuad(mesh, -1.0f, -0.2f);
  mesh.version = 1;
  RenderFrame frame = cameraFrame();
  frame.meshes.push_back(MeshDraw{&mesh, &road, Mat4(1.0f), Color{}});
  const glm::ivec2 left = project(frame, {-0.4f, 0.3f, 2}), right = project(frame, {0.6f, 0.3f, 2});
  const Rgba fog = toRgba(frame.fogColor);

  Pixels p = render(frame);
  EXPECT_EQ(renderer().lastDrawCalls(), 1);
  EXPECT_FALSE(nearlyEqual(p.at(left.x, left.y), fog, 10));
  EXPECT_TRUE(nearlyEqual(p.at(right.x, right.y), fog, 1));

  standingQuad(mesh, 0.2f, 1.0f);
  mesh.version = 2;
  p = render(frame);
  EXPECT_TRUE(nearlyEqual(p.at(left.x, left.y), fog, 1));
  EXPECT_FALSE(nearlyEqual(p.at(right.x, right.y), fog, 10));
}

// A stretch of road facing the camera, x from -1 to 1: u runs across it from 0 to 1, v up
// it from 0 to 1, as the road's own meshes lay them.
Mesh roadQuad() {
  Mesh mesh;
  mesh.vertices = {{-1, 0, 2}, {1, 0, 2}, {1, 1, 2}, {-1, 1, 2}};
  mesh.normals.assign(4, Vec3(0, 0, -1));
  mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  mesh.version = 1;
  return mesh;
}

// A surface look paints its lane lines where u crosses a lane boundary, and
// only there; a mesh without a look is one plain colour.
TEST_F(Renderer, SurfaceLookPaintsLaneLinesBetweenLanesOnly) {
  const Material grey{"Grey", Color{0.4f, 0.4f, 0.4f, 1}, 8, 0, 0, 0};
  const Mesh mesh = roadQuad();
  SurfaceLook lanes;
  lanes.lanes = 3;
  lanes.laneLineHalfWidth = 0.05f;
  RenderFrame frame = cameraFrame();
  // The line between the first two lanes, the middle of the first lane, and
  // the left side (no lane line on a side).
  const float y = 0.5f;
  const glm::ivec2 line = project(frame, {-1 + 2.0f / 3, y, 2}), lane = project(frame, {-1 + 1.0f / 3, y, 2}),
                   side = project(frame, {-0.99f, y, 2});
  const SurfaceLook* const looks[] = {nullptr, &lanes};
  for (const SurfaceLook* look : looks) {
    frame.meshes = {MeshDraw{&mesh, &grey, Mat4(1.0f), Color{}, look}};
    const Pixels p = render(frame);
    const Rgba atLine = p.at(line.x, line.y), inLane = p.at(lane.x, lane.y), atSide = p.at(side.x, side.y);
    EXPECT_TRUE(nearlyEqual(inLane, atSide, 2)) << (look ? "painted" : "plain");
    if (look)
      EXPECT_GT(atLine.r, inLane.r + 60) << "the lane line is paint, lighter than the road";
    else
      EXPECT_TRUE(nearlyEqual(atLine, inLane, 2)) << "a plain surface has no lines";
  }
}

// Every part of a look at the place it paints: edge lines just inside the
// sides, lane lines only along their dashes, darker bands along v.
TEST_F(Renderer, SurfaceLookPaintsEdgesDashesAndBands) {
  const Material grey{"Grey", Color{0.4f, 0.4f, 0.4f, 1}, 8, 0, 0, 0};
  const Mesh mesh = roadQuad();
  SurfaceLook look;
  look.lanes = 3;
  look.laneLineHalfWidth = 0.06f;
  look.dashesPerRepeat = 2;       // dashes painted for v in [0, 0.25) and [0.5, 0.75)
  look.dashFraction = 0.5f;
  look.edgeInset = 0.1f;
  look.edgeHalfWidth = 0.02f;
  look.bandsPerRepeat = 4;        // bands for v in [0.125, 0.25), [0.375, 0.5), ...
  look.bandDepth = 0.3f;
  RenderFrame frame = cameraFrame();
  frame.meshes = {MeshDraw{&mesh, &grey, Mat4(1.0f), Color{}, &look}};
  const Pixels p = render(frame);
  // u across the surface, v along it, to the pixel drawn there.
  auto at = [&](float u, float v) {
    const glm::ivec2 pixel = project(frame, {-1 + 2 * u, v, 2});
    return p.at(pixel.x, pixel.y);
  };
  const Rgba road = at(1.0f / 6, 0.05f), band = at(1.0f / 6, 0.2f);
  EXPECT_LT(band.r, road.r - 15) << "a band is darker than the road between bands";
  EXPECT_GT(band.r, road.r / 2) << "but only by the band's depth";
  enum class Is { Paint, Road, Band };
  struct Case {
    const char* where;
    float u, v;
    Is expected;
  };
  const Case cases[] = {
      {"the left edge line",                 0.1f,     0.05f, Is::Paint},
      {"the right edge line, in a band",     0.9f,     0.2f,  Is::Paint},
      {"between the side and its edge line", 0.05f,    0.05f, Is::Road},
      {"no lane line on a side",             0.01f,    0.05f, Is::Road},
      {"a lane line along its dash",         1.0f / 3, 0.05f, Is::Paint},
      {"the other lane line, next dash",     2.0f / 3, 0.55f, Is::Paint},
      {"a lane line's gap, in a band",       1.0f / 3, 0.4f,  Is::Band},
      {"a lane line's gap, out of a band",   2.0f / 3, 0.3f,  Is::Road},
      {"the middle of the middle lane",      0.5f,     0.05f, Is::Road},
  };
  for (const Case& c : cases) {
    const Rgba got = at(c.u, c.v);
    switch (c.expected) {
      case Is::Paint: EXPECT_GT(got.r, road.r + 60) << c.where; break;
      case Is::Road: EXPECT_TRUE(nearlyEqual(got, road, 3)) << c.where; break;
      case Is::Band: EXPECT_TRUE(nearlyEqual(got, band, 3)) << c.where; break;
    }
  }
}

// Two surfaces of one look in different colours: each band takes its own
// surface's colour, though the look's uniforms are sent only when they change.
TEST_F(Renderer, SurfacesOfOneLookKeepTheirOwnColoursInTheirBands) {
  const Material red{"Red", Color{0.9f, 0.1f, 0.1f, 1}, 8, 0, 0, 0};
  const Material green{"Green", Color{0.1f, 0.9f, 0.1f, 1}, 8, 0, 0, 0};
  Mesh left, right;
  standingQuad(left, -1.0f, -0.2f);
  standingQuad(right, 0.2f, 1.0f);
  left.version = right.version = 1;
  SurfaceLook banded;
  banded.bandsPerRepeat = 1;   // a band where v passes 0.5: the upper half
  banded.bandDepth = 0.4f;
  RenderFrame frame = cameraFrame();
  frame.meshes = {MeshDraw{&left, &red, Mat4(1.0f), Color{}, &banded},
                  MeshDraw{&right, &green, Mat4(1.0f), Color{}, &banded}};
  const Pixels p = render(frame);
  const glm::ivec2 leftBand = project(frame, {-0.6f, 0.75f, 2}), rightBand = project(frame, {0.6f, 0.75f, 2});
  const glm::ivec2 rightClear = project(frame, {0.6f, 0.25f, 2});
  const Rgba l = p.at(leftBand.x, leftBand.y), r = p.at(rightBand.x, rightBand.y);
  EXPECT_TRUE(l.r > 2 * l.g) << "the red surface's band is red";
  EXPECT_TRUE(r.g > 2 * r.r) << "the green surface's band is green";
  EXPECT_LT(r.g, p.at(rightClear.x, rightClear.y).g - 20) << "and darker than between bands";
}

// The sky: exactly the fog at and below the horizon, deepening above it as
// the gradient says for each pixel's direction, wherever the camera's pitch
// puts the horizon; and only where nothing else is drawn.
TEST_F(Renderer, TheSkyFollowsTheHorizonAndFillsOnlyWhatNothingCovers) {
  const SkyGradient sky{.deepening = 0.3f, .fullElevation = 20};
  for (const float pitch : {-13.0f, 0.0f, 8.0f}) {
    SCOPED_TRACE("pitch " + std::to_string(pitch));
    RenderFrame frame = cameraFrame();
    frame.fogColor = Color{0.9f, 0.85f, 0.6f, 1};
    frame.sky = sky;
    const Vec3 ahead(0, std::sin(glm::radians(pitch)), std::cos(glm::radians(pitch)));
    frame.view = glm::lookAt(frame.cameraPosition, frame.cameraPosition + ahead, Vec3(0, 1, 0));
    const Vec3 skyward = frame.cameraPosition + 10.0f * Vec3(0.2f, std::sin(glm::radians(pitch + 20)), 1);
    frame.cubes.push_back(batchOf(&kRed, {cubeAt(skyward, 1)}));
    const Pixels p = render(frame);
    EXPECT_EQ(renderer().lastDrawCalls(), 2) << "the cube's batch and the sky";
    const glm::ivec2 cube = project(frame, skyward);
    ASSERT_TRUE(cube.x > 0 && cube.x < kWidth && cube.y > 0 && cube.y < kHeight);
    EXPECT_TRUE(redDominates(p.at(cube.x, cube.y))) << "the sky stays behind what is drawn";

    const Mat4 toWorld = glm::inverse(frame.projection * frame.view);
    int aboveHorizon = 0;
    for (int y = 0; y < kHeight; y += 7) {
      const Vec4 onNear = toWorld * Vec4(0, (y + 0.5f) / kHeight * 2 - 1, -1, 1);
      const Vec3 ray = glm::normalize(Vec3(onNear) / onNear.w - frame.cameraPosition);
      const float elevation = glm::degrees(std::asin(ray.y));
      aboveHorizon += elevation > 0;
      const Rgba want = toRgba(skyColorAt(frame.fogColor, sky, elevation));
      const Rgba got = p.at(kWidth / 2, y);
      EXPECT_TRUE(nearlyEqual(got, want, elevation <= 0 ? 0 : 2))
          << "row " << y << " at " << elevation << " degrees: " << got.r << "," << got.g << "," << got.b
          << " for " << want.r << "," << want.g << "," << want.b;
    }
    EXPECT_GT(aboveHorizon, 10);
  }
}

TEST_F(Renderer, MeshWithIndicesOutOfRangeIsSkipped) {
  Mesh mesh;
  standingQuad(mesh, -1, 1);
  mesh.triangles.push_back(7);
  mesh.triangles.push_back(0);
  mesh.triangles.push_back(1);
  RenderFrame frame = cameraFrame();
  frame.meshes.push_back(MeshDraw{&mesh, nullptr, Mat4(1.0f), Color{}});
  const Pixels p = render(frame);
  EXPECT_EQ(renderer().lastDrawCalls(), 0);
  EXPECT_EQ(p.countDiffering(0, 0, kWidth, kHeight, toRgba(frame.fogColor), 2), 0);
}

TEST_F(Renderer, ParticlesDrawInOneCall) {
  RenderFrame frame = cameraFrame();
  for (int i = 0; i < 200; ++i)
    frame.particles.push_back({Vec3(-1 + 0.01f * i, 0.5f, 2), Color{1, 1, 0, 1}, 0.08f, 0.1f * i});
  const Pixels p = render(frame);
  EXPECT_EQ(renderer().lastDrawCalls(), 1);
  const glm::ivec2 c = project(frame, {0, 0.5f, 2});
  const Rgba seen = p.at(c.x, c.y);
  EXPECT_GT(seen.r, 150);
  EXPECT_GT(seen.g, 150);
}

TEST_F(Renderer, FloatingTextIsDrawnAtItsWorldPosition) {
  RenderFrame frame = cameraFrame();
  const Vec3 at(0.5f, 0.5f, 2);
  frame.texts3d.push_back({cubeAt(at, 1), "+1", Color{1, 1, 1, 1}, 0.5f});
  const Pixels p = render(frame);
  const glm::ivec2 c = project(frame, at);
  const Rgba fog = toRgba(frame.fogColor);
  EXPECT_GT(p.countDiffering(c.x - 40, c.y - 40, c.x + 40, c.y + 40, fog), 100);
  EXPECT_EQ(p.countDiffering(0, 0, c.x - 120, kHeight, fog), 0) << "nothing far to its left";
  EXPECT_EQ(renderer().lastDrawCalls(), 1);
}

UiDraw panel(Rect r, Color c, float radius, float rotation = 0) {
  UiDraw d;
  d.kind = UiDraw::Kind::Panel;
  d.rect = r, d.color = c, d.cornerRadius = radius, d.rotation = rotation;
  return d;
}

TEST_F(Renderer, PanelsAreRoundedTurnedAndDrawnInOrderInOneCall) {
  RenderFrame frame = cameraFrame();
  frame.ui.push_back(panel({100, 100, 200, 100}, {1, 0, 0, 1}, 30));
  frame.ui.push_back(panel({180, 130, 40, 40}, {0, 0, 1, 1}, 0));
  frame.ui.push_back(panel({300, 600, 200, 20}, {0, 1, 0, 1}, 0, 90));   // stands upright
  const Pixels p = render(frame);
  const Rgba fog = toRgba(frame.fogColor);
  EXPECT_TRUE(nearlyEqual(p.at(200, 150), {0, 0, 255, 255}, 2)) << "the later panel on top";
  EXPECT_TRUE(nearlyEqual(p.at(200, 104), {255, 0, 0, 255}, 2)) << "the edge between corners";
  EXPECT_TRUE(nearlyEqual(p.at(102, 102), fog, 2)) << "the rounded corner";
  EXPECT_TRUE(nearlyEqual(p.at(400, 690), {0, 255, 0, 255}, 2)) << "above the turned centre";
  EXPECT_TRUE(nearlyEqual(p.at(480, 610), fog, 2)) << "where it lay before turning";
  EXPECT_EQ(renderer().lastDrawCalls(), 1);
}

// Each glyph is one quad whose face and outline come from one sample, and
// the quad is cut to what the outline needs: the outline must still reach
// its full width (0.09 em) on both sides of the stem, at a large size and a
// small one, with the whole text in one draw.
TEST_F(Renderer, TextOutlineSurroundsTheGlyphsAtItsFullWidthInOneDraw) {
  for (const float fontSize : {150.0f, 48.0f}) {
    SCOPED_TRACE(fontSize);
    RenderFrame frame = cameraFrame();
    UiDraw text;
    text.kind = UiDraw::Kind::Text;
    text.rect = Rect{0, 400, kWidth, 200};
    text.text = "I";
    text.fontSize = fontSize;
    text.color = Color{1, 1, 1, 1};
    text.outline = Color{0, 0, 0, 1};
    frame.ui.push_back(text);
    const Pixels p = render(frame);
    EXPECT_EQ(renderer().lastDrawCalls(), 1);
    // Across the middle of the "I": fog, black outline, white stem, black, fog.
    const Rgba fog = toRgba(frame.fogColor);
    auto isOutline = [](Rgba c) { return c.r + c.g + c.b < 60; };
    auto isFace = [](Rgba c) { return c.r > 240 && c.g > 240 && c.b > 240; };
    auto isFog = [&](Rgba c) { return nearlyEqual(c, fog, 2); };
    const int y = 500;
    int x = 0;
    auto skipUntil = [&](auto predicate) {
      while (x < kWidth && !predicate(p.at(x, y))) ++x;
      return x < kWidth;
    };
    auto runOf = [&](auto predicate) {
      const int start = x;
      while (x < kWidth && predicate(p.at(x, y))) ++x;
      return x - start;
    };
    const int band = static_cast<int>(0.09f * fontSize * 0.75f);
    ASSERT_TRUE(skipUntil(isOutline)) << "outline";
    EXPECT_GE(runOf(isOutline), band) << "the left outline's width";
    ASSERT_TRUE(skipUntil(isFace)) << "face";
    ASSERT_TRUE(skipUntil(isOutline)) << "outline";
    EXPECT_GE(runOf(isOutline), band) << "the right outline's width";
    EXPECT_TRUE(skipUntil(isFog)) << "background";
  }
}

// A scene drawn at fewer pixels is stretched over the whole screen, and the
// interface over it keeps every pixel of the screen: its text is the same,
// pixel for pixel, as in a frame drawn at full scale.
TEST_F(Renderer, AtASceneScaleBelowOneOnlyTheSceneIsDrawnSmaller) {
  const Vec3 cube(0.6f, 0.5f, 3);
  auto frameAt = [&](float sceneScale) {
    RenderFrame frame = cameraFrame();
    frame.sceneScale = sceneScale;
    frame.cubes.push_back(batchOf(&kRed, {cubeAt(cube, 0.6f)}));
    UiDraw text;
    text.kind = UiDraw::Kind::Text;
    text.rect = Rect{0, 700, kWidth, 200};
    text.text = "Jelly 42";
    text.fontSize = 90;
    text.color = Color{1, 1, 1, 1};
    text.outline = Color{0, 0, 0, 1};
    frame.ui.push_back(text);
    return frame;
  };
  const RenderFrame reference = frameAt(1);
  const Pixels full = render(reference);
  const Pixels scaled = render(frameAt(0.5f));
  ASSERT_EQ(scaled.width, kWidth);
  ASSERT_EQ(scaled.height, kHeight);
  const Rgba fog = toRgba(reference.fogColor);
  auto differing = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += !nearlyEqual(full.at(x, y), scaled.at(x, y), 2);
    return n;
  };
  // The interface: sharp, at the screen's own pixels.
  ASSERT_GT(full.countDiffering(0, 700, kWidth, 900, fog), 1000) << "the text is drawn";
  EXPECT_EQ(differing(0, 700, kWidth, 900), 0) << "the text as at full scale";
  // The scene: over the whole screen, the cube where it projects, but from
  // half the pixels, so its edges are not those of the full-size frame.
  const glm::ivec2 c = project(reference, cube);
  EXPECT_TRUE(redDominates(scaled.at(c.x, c.y)));
  for (glm::ivec2 corner : {glm::ivec2(2, 2), glm::ivec2(kWidth - 3, kHeight - 3)})
    EXPECT_TRUE(nearlyEqual(scaled.at(corner.x, corner.y), fog, 1)) << corner.x << "," << corner.y;
  EXPECT_GT(differing(c.x - 100, c.y - 100, c.x + 100, c.y + 100), 20) << "the scene drawn smaller";
}

TEST_F(Renderer, ReadPixelsGivesTheFrameSize) {
  RenderFrame frame = cameraFrame();
  frame.width = 300, frame.height = 200;
  Pixels p = render(frame);
  EXPECT_EQ(p.width, 300);
  EXPECT_EQ(p.height, 200);
  EXPECT_EQ(p.rgba.size(), 300u * 200u * 4u);
}

TEST_F(Renderer, WithoutAFontItLogsOneErrorAndDrawsEverythingButText) {
  int errors = 0;
  std::string message;
  Log::setSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) ++errors, message = line;
  });
  setenv("JELLYRUN_FONT", "/nonexistent", 1);
  std::string error;
  auto fontless = makeGlesRenderer(error);
  unsetenv("JELLYRUN_FONT");
  Log::setSink({});
  ASSERT_NE(fontless, nullptr) << error;
  EXPECT_EQ(errors, 1);
  EXPECT_NE(message.find("/nonexistent"), std::string::npos) << message;

  RenderFrame frame = cameraFrame();
  UiDraw text;
  text.kind = UiDraw::Kind::Text;
  text.rect = Rect{0, 400, kWidth, 200};
  text.text = "no font";
  text.fontSize = 80;
  frame.ui.push_back(text);
  frame.ui.push_back(panel({10, 10, 50, 50}, {1, 1, 1, 1}, 0));
  fontless->draw(frame);
  Pixels p;
  ASSERT_TRUE(fontless->readPixels(p.width, p.height, p.rgba));
  const Rgba fog = toRgba(frame.fogColor);
  EXPECT_EQ(p.countDiffering(0, 400, kWidth, 600, fog, 2), 0);
  EXPECT_TRUE(nearlyEqual(p.at(35, 35), {255, 255, 255, 255}, 2));
}

}  // namespace
}  // namespace desktop_test
