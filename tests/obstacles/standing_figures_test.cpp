// The real game scene hands its standing walls and borders to the renderer
// as merged meshes of their outer faces, once they have stood still a frame.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game_data/saved_keys.h"
#include "levels/level_management.h"
#include "obstacles/obstacle_creator.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/render_frame.h"
#include "platform/scene_manager.h"
#include "scenes/scene_registry.h"
#include "screens/pause.h"

namespace {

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
