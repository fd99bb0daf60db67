// Test scenes for the track's furniture: cube templates laid out as the
// figures expect them (scale 0.1, a first child carrying the renderer), the
// wall, border, item, effect and floating-text templates, and a headless run
// scene with the obstacle creator, the track manager and the named objects
// the creator looks for. Header only, so the obstacle and level tests share it.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levels/border.h"
#include "levels/item.h"
#include "levels/level_management.h"
#include "obstacles/floating_text.h"
#include "obstacles/obstacle.h"
#include "obstacles/obstacle_creator.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "screens/saved_keys.h"
#include "track/arc_segment.h"
#include "track/track_manager.h"

namespace jellytest {

using engine::GameObject;

inline constexpr float kCubeWidth = 0.1f;

// A cube template: scaled to the cube width, its first child carries the renderer.
inline GameObject cubeTemplate(const std::string& name) {
  GameObject cube = engine::CreateTemplate(name);
  cube.transform().setLocalScale({kCubeWidth, kCubeWidth, kCubeWidth});
  GameObject body = engine::CreateObject(name + "Body");
  body.AddComponent<engine::MeshRenderer>();
  body.transform().SetParent(cube.transform(), false);
  return cube;
}

// The material on the renderer of a cube (a template or a copy), or null.
inline const engine::Material* cubeMaterial(GameObject cube) {
  const engine::Transform body = cube.transform().GetChild(0);
  const auto* renderer = body ? body.gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
  return renderer ? renderer->sharedMaterial : nullptr;
}

// How many of `holder`'s children are copies of the template named `templateName`.
inline int childrenCopiedFrom(GameObject holder, const std::string& templateName) {
  int count = 0;
  for (int i = 0; i < holder.transform().childCount(); ++i)
    if (holder.transform().GetChild(i).gameObject().name() == templateName + "(Clone)") ++count;
  return count;
}

// Cells set in a figure or picture.
template <class Cells>
int cellCount(const Cells& cells) {
  int n = 0;
  for (int c : cells) n += c == 1;
  return n;
}

struct FigureTemplates {
  GameObject wallCube, gapCube, opaqueCube, borderCube;
  GameObject coinCube, heartCube, speedUpCube, speedDownCube, gambleCube, reverseCube, randomCube;
  GameObject wall, border, item, effect, floatingText, confetti, arc;
};

// Every template the pools and the figures need; call inside a scene builder
// (templates belong to the active scene).
inline FigureTemplates makeFigureTemplates() {
  FigureTemplates t;
  t.wallCube = cubeTemplate("wallCube");
  t.gapCube = cubeTemplate("gapCube");
  t.opaqueCube = cubeTemplate("opaqueCube");
  t.borderCube = cubeTemplate("borderCube");
  t.coinCube = cubeTemplate("coinCube");
  t.heartCube = cubeTemplate("heartCube");
  t.speedUpCube = cubeTemplate("speedUpCube");
  t.speedDownCube = cubeTemplate("speedDownCube");
  t.gambleCube = cubeTemplate("gambleCube");
  t.reverseCube = cubeTemplate("reverseCube");
  t.randomCube = cubeTemplate("randomCube");

  t.wall = engine::CreateTemplate("wall");
  auto& wall = t.wall.AddComponent<jelly::Obstacle>();
  wall.cubePrefab = t.wallCube;
  wall.cubeEmptyPlacesPrefab = t.gapCube;
  wall.cubeOpaque = t.opaqueCube;

  t.border = engine::CreateTemplate("border");
  t.border.AddComponent<jelly::Border>().cubePrefab = t.borderCube;

  t.item = engine::CreateTemplate("item");
  auto& item = t.item.AddComponent<jelly::Item>();
  item.CoinPrefab = t.coinCube;
  item.HeartPrefab = t.heartCube;
  item.SpeedUpPrefab = t.speedUpCube;
  item.SpeedDownPrefab = t.speedDownCube;
  item.GamblePrefab = t.gambleCube;
  item.ReversePrefab = t.reverseCube;
  item.RandomPrefab = t.randomCube;
  item.ItemPrefab = t.coinCube;

  t.confetti = engine::CreateTemplate("confetti");
  item.confetti = t.confetti;

  t.effect = engine::CreateTemplate("effect");
  t.floatingText = engine::CreateTemplate("floatingText");
  t.floatingText.AddComponent<jelly::FloatingText>();
  t.floatingText.AddComponent<engine::TextMesh>();
  t.arc = engine::CreateTemplate("arc");
  t.arc.AddComponent<jelly::ArcSegment>();
  return t;
}

// Saves progress as a player who has reached level `n` has it: levels beyond
// the built-in table are made from the last completed level.
inline void setCurrentLevel(int n) {
  jelly::SavedKeys::setLevel(n);
  jelly::SavedKeys::setLastLevel(n - 1);
}

// A clean engine, memory-only saved keys, a fresh level table, a seeded
// random stream and no crashed run left over from an earlier test.
class FigureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::PlayerPrefs::useMemory();
    jelly::LevelManagement::resetForTests();
    jelly::ObstacleCreator::gameOverFlag = false;
    engine::Random::seed(20240601);
  }
  void TearDown() override {
    engine::Engine::reset();
    engine::SceneManager::clearRegistry();
    jelly::LevelManagement::resetForTests();
  }
  // Builds a scene named "Test" with `build` and runs its creation hooks.
  template <class Build>
  void loadScene(Build build) {
    engine::SceneManager::Register("Test", 0, build);
    engine::SceneManager::loadNow("Test");
  }
  // An empty scene with every template.
  void loadTemplates() {
    loadScene([this] { t = makeFigureTemplates(); });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::frame(1.0f / 60);
  }

  FigureTemplates t;
};

// The named objects of a run scene the obstacle creator finds.
struct RunScene {
  GameObject player, cameraWrapper, coinLabel, gameOver, retry, resume, creator, trackManager;
};

// A headless game scene: "Player" at the origin, "CameraWrapper", "CoinText"
// with a text and an animation, an inactive "GameOver" panel holding "Retry"
// and "Resume", the "obstacleCreator" with every template and the scene's
// border offsets, and a track manager with an arc template.
inline RunScene buildRunScene(const FigureTemplates& t) {
  RunScene s;
  s.player = engine::CreateObject("Player");
  s.cameraWrapper = engine::CreateObject("CameraWrapper");
  s.coinLabel = engine::CreateObject("CoinText");
  s.coinLabel.AddComponent<engine::Text>();
  s.coinLabel.AddComponent<engine::Animation>();
  s.gameOver = engine::CreateObject("GameOver");
  s.retry = engine::CreateObject("Retry");
  s.resume = engine::CreateObject("Resume");
  s.retry.transform().SetParent(s.gameOver.transform());
  s.resume.transform().SetParent(s.gameOver.transform());
  s.gameOver.SetActive(false);

  s.creator = engine::CreateObject("obstacleCreator");
  auto& c = s.creator.AddComponent<jelly::ObstacleCreator>();
  c.obstaclePrefab = t.wall;
  c.FloatingTextPrefab = t.floatingText;
  c.borderPrefab = t.border;
  c.ItemPrefab = t.item;
  c.itemHitEffect = t.effect;
  c.coinPrefab = c.heartPrefab = c.speedDownPrefab = t.item;
  c.borderPositions = jelly::kSceneBorderPositions;
  c.borderHeights = jelly::kSceneBorderHeights;
  c.coinText = s.coinLabel.GetComponent<engine::Text>();

  s.trackManager = engine::CreateObject("trackManager");
  s.trackManager.AddComponent<jelly::TrackManager>().arcPrefab = t.arc;
  return s;
}

}  // namespace jellytest
