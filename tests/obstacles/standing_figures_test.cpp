// The real game scene hands its standing walls and borders to the renderer
// as merged meshes of their outer faces, once they have stood still a frame.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game_data/saved_keys.h"
#include "levels/level_management.h"
#include "obstacles/obstacle_creator.h"
#include "platform/cube_group.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/render_frame.h"
#include "platform/scene_manager.h"
#include "platform/world.h"
#include "scenes/scene_registry.h"
#include "screens/pause.h"

namespace {

// Loads the registered game scene at saved level 3 with a fixed random seed, runs it for thirty
// frames, then looks at which materials reach the renderer as merged meshes and which as single
// cubes. The fixture sets preferences, seed, screen size and static flags before the scene is
// built from them, and resets the shared engine state afterwards because it outlives a single
// test.
class StandingFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    engine::PlayerPrefs::useMemory();
    engine::Engine::reset();
    engine::Random::seed(1);
    engine::Screen::setSize(540, 960);
    jelly::ObstacleCreator::gameOverFlag = false;
    jelly::Pause::isPaused = false;
    jelly::SavedKeys::setLevel(3);
    jelly::registerScenes();
    engine::SceneManager::loadNow(jelly::kGameScene);
  }
  void TearDown() override {
    engine::Engine::reset();
    engine::SceneManager::clearRegistry();
    engine::PlayerPrefs::useMemory();
    engine::Log::setPrintLevel(engine::LogLevel::Info);
  }
};

TEST_F(StandingFigures, WallsAndBordersAreDrawnMergedOnceTheyStandStill) {
  for (int i = 0; i < 30; ++i) engine::Engine::frame(1.0f / 60);   // the first rows stand ahead
  engine::RenderFrame frame;
  engine::buildRenderFrame(frame, 540, 960);
  engine::buildRenderFrame(frame, 540, 960);

  const auto level = jelly::LevelManagement::getLevel();
  const engine::Material* wall = engine::Resources::LoadMaterial("Materials/" + level->ObstacleJellyPrefab());
  const engine::Material* border = engine::Resources::LoadMaterial("Materials/" + level->BorderJellyPrefab());
  ASSERT_TRUE(wall && border);
  std::set<const engine::Material*> merged;
  for (const engine::MergedCubesDraw& d : frame.mergedCubes) merged.insert(d.cubes->material);
  EXPECT_TRUE(merged.count(wall)) << "walls";
  EXPECT_TRUE(merged.count(border)) << "borders";
  for (const engine::CubeBatch& b : frame.cubes) {
    if (b.material == wall || b.material == border) {
      EXPECT_TRUE(b.models.empty()) << b.material->name;
    }
  }
}

}  // namespace

// The track's items turn in place: each is handed over as a moving figure,
// its merged faces built once and turned by its object's transform, frame
// after frame, never built again.
TEST_F(StandingFigures, ItemsAreMovingFiguresTurnedWithoutBeingBuiltAgain) {
  for (int i = 0; i < 30; ++i) engine::Engine::frame(1.0f / 60);
  engine::RenderFrame frame;
  engine::buildRenderFrame(frame, 540, 960);
  engine::buildRenderFrame(frame, 540, 960);
  std::map<uint64_t, engine::Mat4> turnOf;   // by the build of each figure's faces
  for (const engine::MergedCubesDraw& d : frame.mergedCubes)
    if (d.moving) turnOf[d.cubes->version] = d.model;
  ASSERT_GT(turnOf.size(), 1u) << "items ahead";

  engine::Engine::frame(1.0f / 60);
  engine::buildRenderFrame(frame, 540, 960);
  size_t turned = 0;
  for (const engine::MergedCubesDraw& d : frame.mergedCubes) {
    if (!d.moving) continue;
    const auto before = turnOf.find(d.cubes->version);
    if (before == turnOf.end()) continue;   // one that came into the gathering now
    ++turned;
    EXPECT_NE(glm::mat3(before->second), glm::mat3(d.model)) << "it turned";
  }
  EXPECT_EQ(turned, turnOf.size()) << "every figure drawn from the same faces";
}

namespace {

// A standing group of the real scene that was just drawn merged, and its cubes.
struct StandingGroup {
  engine::GameObject object;
  std::vector<engine::GameObject> cubes;   // the objects with cube renderers below it
  const engine::Material* material = nullptr;
};

void collectCubes(engine::World& w, uint32_t index, std::vector<engine::GameObject>& out) {
  if (!w.at(index).activeSelf) return;
  for (const auto& c : w.at(index).components)
    if (dynamic_cast<const engine::MeshRenderer*>(c.get()) && c->enabled) out.emplace_back(w.idOf(index));
  for (uint32_t child : w.at(index).children) collectCubes(w, child, out);
}

StandingGroup findStandingGroup(const engine::RenderFrame& frame) {
  engine::World& w = engine::World::get();
  std::set<const engine::MergedCubes*> drawn;
  for (const engine::MergedCubesDraw& d : frame.mergedCubes) drawn.insert(d.cubes);
  std::vector<uint32_t> todo(w.roots().begin(), w.roots().end());
  while (!todo.empty()) {
    const uint32_t index = todo.back();
    todo.pop_back();
    for (uint32_t child : w.at(index).children) todo.push_back(child);
    auto* g = engine::GameObject(w.idOf(index)).GetComponent<engine::CubeGroup>();
    if (!g || g->moving || g->merged.size() != 1 || !drawn.count(&g->merged[0])) continue;
    StandingGroup found{engine::GameObject(w.idOf(index)), {}, g->merged[0].material};
    collectCubes(w, index, found.cubes);
    if (found.cubes.size() >= 2) return found;
  }
  return {};
}

// The cubes of `material` handed over one by one, and their tints.
const engine::CubeBatch* batchOf(const engine::RenderFrame& frame, const engine::Material* material) {
  for (const engine::CubeBatch& b : frame.cubes)
    if (b.material == material) return &b;
  return nullptr;
}

bool holdsPosition(const engine::CubeBatch* b, engine::Vec3 p) {
  if (b)
    for (const engine::Mat4& m : b->models)
      if (glm::length(engine::Vec3(m[3]) - p) < 1e-4f) return true;
  return false;
}

}  // namespace

// A frame's gathering skips the walk below a group that held still; any
// change below it (a cube moved, tinted, hidden, added) still shows in the
// very next frame gathered: the group is handed over cube by cube with it.
TEST_F(StandingFigures, AChangeInsideAStandingGroupShowsInTheNextFrame) {
  const engine::Color flash{1, 0.25f, 0.5f, 1};
  const engine::Vec3 lift{0, 0.5f, 0};
  struct Case {
    const char* change;
    // Makes the change; returns what the group's cube count becomes.
    std::function<size_t(StandingGroup&)> make;
    // What the next frame's batch of the group's material must show.
    std::function<bool(const StandingGroup&, const engine::CubeBatch*)> shows;
  };
  const Case cases[] = {
      {"a cube moved",
       [&](StandingGroup& g) {
         g.cubes[1].transform().setPosition(g.cubes[1].transform().position() + lift);
         return g.cubes.size();
       },
       [&](const StandingGroup& g, const engine::CubeBatch* b) {
         return holdsPosition(b, g.cubes[1].transform().position());
       }},
      {"a cube moved with others (falling)",
       [&](StandingGroup& g) {
         const engine::Vec3 velocity[] = {lift * 60.0f};
         engine::TranslateEach({&g.cubes[1], 1}, velocity, 1.0f / 60);
         return g.cubes.size();
       },
       [&](const StandingGroup& g, const engine::CubeBatch* b) {
         return holdsPosition(b, g.cubes[1].transform().position());
       }},
      {"a cube tinted",
       [&](StandingGroup& g) {
         g.cubes[1].GetComponent<engine::MeshRenderer>()->tint = flash;
         return g.cubes.size();
       },
       [&](const StandingGroup&, const engine::CubeBatch* b) {
         return b && std::count(b->tints.begin(), b->tints.end(), flash) == 1;
       }},
      {"a cube's renderer turned off",
       [&](StandingGroup& g) {
         g.cubes[1].GetComponent<engine::MeshRenderer>()->enabled = false;
         return g.cubes.size() - 1;
       },
       [&](const StandingGroup&, const engine::CubeBatch*) { return true; }},
      {"a cube deactivated",
       [&](StandingGroup& g) {
         g.cubes[1].SetActive(false);
         return g.cubes.size() - 1;
       },
       [&](const StandingGroup&, const engine::CubeBatch*) { return true; }},
      {"a cube added",
       [&](StandingGroup& g) {
         // Made in place, then given to the group keeping where it is.
         engine::GameObject copy = engine::Instantiate(g.cubes[1], g.cubes[1].transform().position() + lift,
                                                       g.cubes[1].transform().rotation());
         copy.transform().SetParent(g.cubes[1].transform().parent(), true);
         g.cubes.push_back(copy);
         return g.cubes.size();
       },
       [&](const StandingGroup& g, const engine::CubeBatch* b) {
         return holdsPosition(b, g.cubes.back().transform().position());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    SetUp();
    for (int i = 0; i < 30; ++i) engine::Engine::frame(1.0f / 60);
    engine::RenderFrame frame;
    for (int i = 0; i < 3; ++i) engine::buildRenderFrame(frame, 540, 960);   // held still: merged
    StandingGroup group = findStandingGroup(frame);
    ASSERT_TRUE(group.object) << "a standing group drawn merged";
    const engine::CubeBatch* before = batchOf(frame, group.material);
    const size_t others = before ? before->models.size() : 0;
    const engine::MergedCubes* oldFaces = &group.object.GetComponent<engine::CubeGroup>()->merged.front();

    const size_t cubes = c.make(group);
    engine::buildRenderFrame(frame, 540, 960);
    const engine::CubeBatch* after = batchOf(frame, group.material);
    EXPECT_EQ(after ? after->models.size() : 0, others + cubes) << "the group's cubes one by one";
    EXPECT_TRUE(c.shows(group, after));
    for (const engine::MergedCubesDraw& d : frame.mergedCubes)
      EXPECT_NE(d.cubes, oldFaces) << "not its old faces";
    TearDown();
  }
}
