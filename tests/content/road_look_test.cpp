// The road's paint reaches the renderer: every track surface of the real game
// scene is drawn with the registered road look, three lanes across.
#include <gtest/gtest.h>

#include "content/content.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render_frame.h"
#include "platform/scene_manager.h"
#include "platform/surface_look.h"
#include "scenes/game_state.h"
#include "scenes/scene_registry.h"

namespace content_test {
namespace {

TEST(RoadLook, EveryTrackSurfaceOfTheGameSceneIsPaintedWithIt) {
  engine::Log::setPrintLevel(engine::LogLevel::Error);
  engine::PlayerPrefs::useMemory();
  engine::Engine::reset();
  jelly::resetGameState();
  engine::Screen::setSize(540, 960);
  jelly::registerContent();
  jelly::registerScenes();
  engine::SceneManager::loadNow(jelly::kGameScene);
  engine::Engine::frame(1.0f / 60);

  const engine::SurfaceLook* road = engine::findSurfaceLook(jelly::kRoadLook);
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->lanes, 3);
  engine::RenderFrame frame;
  engine::buildRenderFrame(frame, 540, 960);
  ASSERT_FALSE(frame.meshes.empty()) << "the track is laid in the first frame";
  for (const engine::MeshDraw& mesh : frame.meshes) EXPECT_EQ(mesh.look, road);

  engine::Engine::reset();
  engine::SceneManager::clearRegistry();
  jelly::resetGameState();
  engine::Log::setPrintLevel(engine::LogLevel::Info);
}

}  // namespace
}  // namespace content_test
