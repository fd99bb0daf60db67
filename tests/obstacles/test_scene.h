// The game's own templates and game scene for the track's furniture tests,
// made by the program's scene builders, with helpers to read the figures they
// build. Header only, so the obstacle and level tests share it.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_data/saved_keys.h"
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
#include "scenes/game_scene.h"
#include "scenes/game_state.h"
#include "scenes/game_templates.h"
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

// The game's templates, with the cube templates each figure copies from.
struct FigureTemplates {
  GameObject wallCube, gapCube, opaqueCube, borderCube;
  GameObject coinCube, heartCube, speedUpCube, speedDownCube, gambleCube, reverseCube, randomCube, otherItemCube;
  GameObject wall, border, item, effect, floatingText, confetti, arc;
};

inline FigureTemplates figureTemplatesOf(const jelly::GameTemplates& g) {
  FigureTemplates t;
  t.wall = g.wall;
  t.border = g.border;
  t.item = g.item;
  t.effect = g.itemHitEffect;
  t.floatingText = g.floatingText;
  t.confetti = g.confetti;
  t.arc = g.arcSegment;
  const auto& wall = *g.wall.GetComponent<jelly::Obstacle>();
  t.wallCube = wall.cubePrefab;
  t.gapCube = wall.cubeEmptyPlacesPrefab;
  t.opaqueCube = wall.cubeOpaque;
  t.borderCube = g.border.GetComponent<jelly::Border>()->cubePrefab;
  const auto& item = *g.item.GetComponent<jelly::Item>();
  t.coinCube = item.CoinPrefab;
  t.heartCube = item.HeartPrefab;
  t.speedUpCube = item.SpeedUpPrefab;
  t.speedDownCube = item.SpeedDownPrefab;
  t.gambleCube = item.GamblePrefab;
  t.reverseCube = item.ReversePrefab;
  t.randomCube = item.RandomPrefab;
  t.otherItemCube = item.ItemPrefab;
  return t;
}

// Every template of the game scene, made by its own builder; call inside a
// scene builder (templates belong to the active scene).
inline FigureTemplates makeFigureTemplates() { return figureTemplatesOf(jelly::makeGameTemplates()); }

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
    jelly::resetGameState();
    engine::Random::seed(20240601);
  }
  void TearDown() override {
    engine::Engine::reset();
    engine::SceneManager::clearRegistry();
    jelly::resetGameState();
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

// The named objects of the game scene the obstacle creator finds.
struct RunScene {
  GameObject player, cameraWrapper, coinLabel, gameOver, retry, resume, creator, trackManager;
};

// The child of `parent` named `name`, or none.
inline GameObject childNamed(GameObject parent, const std::string& name) {
  for (int i = 0; i < parent.transform().childCount(); ++i)
    if (GameObject child = parent.transform().GetChild(i).gameObject(); child.name() == name) return child;
  return {};
}

// Builds the game scene with its own builder (call inside a scene builder)
// and hands back its templates and the objects the creator finds.
inline RunScene buildRunScene(FigureTemplates& t) {
  const jelly::GameSceneParts parts = jelly::buildGameScene();
  t = figureTemplatesOf(parts.templates);
  RunScene s;
  s.player = parts.player.gameObject();
  s.cameraWrapper = parts.cameraWrapper;
  s.coinLabel = parts.ui.coinText.gameObject();
  s.gameOver = parts.ui.gameOver;
  s.retry = childNamed(parts.ui.gameOver, "Retry");
  s.resume = childNamed(parts.ui.gameOver, "Resume");
  s.creator = parts.creator.gameObject();
  s.trackManager = parts.track.gameObject();
  return s;
}

}  // namespace jellytest
