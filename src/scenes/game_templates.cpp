/*
 * Builds the template objects that the game scene's components refer to as prefabs: cubes, figures
 * made from cubes, particle bursts, a floating text and a road arc. Each builder creates one
 * template, adds its components and sets their starting values, and a figure's component holds its
 * cube templates in its fields. makeGameTemplates gathers the results into one struct, from which
 * buildGameScene wires the track manager, the obstacle creator and the player.
 */
#include "scenes/game_templates.h"

#include "content/content.h"
#include "levels/border.h"
#include "levels/item.h"
#include "obstacles/floating_text.h"
#include "obstacles/obstacle.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/effects.h"
#include "scenes/scene_kit.h"
#include "track/arc_segment.h"

namespace jelly {

namespace {
using engine::Color;

// Cube colours of the parts whose look no level sets. Colour of the cube, then
// its translucency (alpha).
constexpr Color kGapCube{1.0f, 1.0f, 1.0f, 0.12f};       // a faint glass pane in a wall's gap
constexpr Color kEmptiedCube{1.0f, 1.0f, 1.0f, 0.35f};   // a wall the protected jelly passes anyway
constexpr Color kCoinCube{1.0f, 0.82f, 0.18f, 0.95f};
constexpr Color kHeartCube{0.95f, 0.20f, 0.30f, 0.95f};
constexpr Color kSpeedUpCube{0.25f, 0.90f, 0.40f, 0.95f};
constexpr Color kSpeedDownCube{1.0f, 0.55f, 0.15f, 0.95f};
constexpr Color kGambleCube{0.20f, 0.20f, 0.25f, 0.95f};
constexpr Color kReverseCube{0.20f, 0.80f, 0.95f, 0.95f};
constexpr Color kRandomCube{0.85f, 0.35f, 0.95f, 0.95f};
constexpr Color kOtherItemCube{1.0f, 0.95f, 0.55f, 0.95f};  // plus, minus and doubling items

// The kinds of item cube differ in name and colour alone; the last argument is shared.
engine::GameObject itemCube(const char* name, Color c) { return kit::cubeTemplate(name, nullptr, c, 0.04f); }

// The solid cube gets no colour here, unlike the gap and emptied cubes, whose look no level sets.
engine::GameObject wallTemplate() {
  engine::GameObject wall = engine::CreateTemplate("obstacle");
  auto& o = wall.AddComponent<Obstacle>();
  o.cubePrefab = kit::cubeTemplate("obstacleCube", nullptr);
  o.cubeEmptyPlacesPrefab = kit::cubeTemplate("obstacleGap", nullptr, kGapCube);
  // The same white as the gap, but at alpha 0.35 against 0.12, so an emptied wall still stands out
  // from its gaps.
  o.cubeOpaque = kit::cubeTemplate("obstacleOpaque", nullptr, kEmptiedCube);
  return wall;
}

engine::GameObject borderTemplate() {
  engine::GameObject border = engine::CreateTemplate("border");
  border.AddComponent<Border>().cubePrefab = kit::cubeTemplate("borderCube", nullptr, {1, 1, 1, 0.9f}, 0.06f);
  return border;
}

engine::GameObject effectTemplate() {
  engine::GameObject effect = engine::CreateTemplate("itemHitEffect");
  auto& sparks = effect.AddComponent<engine::ParticleSystem>();
  sparks.burstCount = 24;
  sparks.lifetime = 0.6f;
  sparks.speed = 2.5f;
  sparks.gravity = -3;
  sparks.size = 0.03f;
  sparks.palette = {{1, 0.9f, 0.4f, 1}, {1, 1, 1, 1}};
  return effect;
}

engine::GameObject floatingTextTemplate() {
  engine::GameObject text = engine::CreateTemplate("FloatingText");
  text.AddComponent<FloatingText>();
  auto& mesh = text.AddComponent<engine::TextMesh>();
  mesh.characterSize = 0.22f;
  mesh.color = {1, 1, 1, 1};
  // White reads on the sky; the dark outline keeps it readable on the pale road.
  mesh.outline = kit::kLabelOutline;
  // Never cut by the screen's edge, the jelly near it in a curve.
  mesh.screenMargin = 16;
  // It fades the TextMesh on this same object. Its follow stays empty here because the jelly does
  // not exist yet; buildGameScene sets it on this template before the pool makes its copies.
  text.AddComponent<RiseAndFade>();
  return text;
}

engine::GameObject arcTemplate() {
  engine::GameObject arc = engine::CreateTemplate("arcSegment");
  arc.AddComponent<ArcSegment>();
  auto& surface = arc.AddComponent<engine::MeshRenderer>();
  surface.shape = engine::MeshShape::Custom;
  // The lead-in road behind the start uses the same look, so change both together.
  surface.surfaceLook = kRoadLook;
  return arc;
}
}  // namespace

// One template carries a cube for every look, which lets buildObstacleCreator assign it to the
// coin, heart and speed-down prefabs as well as to ItemPrefab. Each call creates a new set of
// templates.
engine::GameObject makeItemTemplate() {
  engine::GameObject item = engine::CreateTemplate("item");
  auto& i = item.AddComponent<Item>();
  i.CoinPrefab = itemCube("coinCube", kCoinCube);
  i.HeartPrefab = itemCube("heartCube", kHeartCube);
  i.SpeedUpPrefab = itemCube("speedUpCube", kSpeedUpCube);
  i.SpeedDownPrefab = itemCube("speedDownCube", kSpeedDownCube);
  i.GamblePrefab = itemCube("gambleCube", kGambleCube);
  i.ReversePrefab = itemCube("reverseCube", kReverseCube);
  i.RandomPrefab = itemCube("randomCube", kRandomCube);
  i.ItemPrefab = itemCube("itemCube", kOtherItemCube);
  return item;
}

engine::GameObject makeConfettiTemplate() {
  engine::GameObject confetti = engine::CreateTemplate("confetti");
  auto& p = confetti.AddComponent<engine::ParticleSystem>();
  p.burstCount = 160;
  p.reducedMotionShare = 0.25f;  // a calmer celebration for a player who asked for less motion
  p.lifetime = 3;
  p.speed = 5;
  p.spread = 0.6f;
  p.gravity = -2.5f;
  p.size = 0.06f;
  p.palette = {{1, 0.3f, 0.4f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.9f, 0.5f, 1}, {0.3f, 0.6f, 1, 1}, {0.9f, 0.4f, 1, 1}};
  return confetti;
}

// Must run before the track manager, obstacle creator and player are built, since they copy these
// handles into their own fields.
GameTemplates makeGameTemplates() {
  GameTemplates t;
  t.playerCube = kit::cubeTemplate("playerCube", nullptr);
  t.wall = wallTemplate();
  t.border = borderTemplate();
  t.item = makeItemTemplate();
  t.itemHitEffect = effectTemplate();
  t.floatingText = floatingTextTemplate();
  t.confetti = makeConfettiTemplate();
  t.arcSegment = arcTemplate();
  return t;
}

}  // namespace jelly
