// The game scene "Game", composed in code. Objects are created in the order
// their components must start: the obstacle creator sets its lane offsets,
// then the jelly chooses its level, then the run manager lays the track
// (which fills every arc through the creator) and places the jelly.
#include "scenes/game_scene.h"

#include <cstdlib>

#include "content/content.h"
#include "obstacles/flying_pieces.h"
#include "obstacles/obstacle_creator.h"
#include "platform/audio.h"
#include "platform/camera_shake.h"
#include "platform/collider.h"
#include "platform/render.h"
#include "runner/camera_controller.h"
#include "runner/player.h"
#include "scenes/effects.h"
#include "scenes/game_templates.h"
#include "scenes/game_ui.h"
#include "scenes/scene_kit.h"
#include "screens/fps_display.h"
#include "screens/game_manager.h"
#include "track/road_lead_in.h"
#include "track/track_manager.h"

namespace jelly {

namespace {
using engine::GameObject;
using engine::Vec3;

// The camera rides behind and above the centre line and looks a little down,
// so the jelly sits in the lower third with the rows ahead in view.
constexpr Vec3 kCameraOffset{0.05f, 1.25f, -2.6f};
constexpr float kCameraPitch = 13;  // degrees down
// Fog closes by the end of the track laid ahead.
constexpr float kFogStart = 10, kFogEnd = 34;
// Above the horizon the fog's colour deepens gently towards the top of a
// portrait screen (18 degrees up at this pitch and field of view).
constexpr engine::SkyGradient kSky{.deepening = 0.18f, .fullElevation = 18};

void buildCamera(GameSceneParts& parts) {
  GameObject rig = engine::CreateObject("Main Camera");
  rig.AddComponent<CameraController>().PositionOffsets = kCameraOffset;
  GameObject wrapper = engine::CreateObject("CameraWrapper");
  kit::attach(wrapper, rig);
  wrapper.transform().setLocalRotation(engine::euler({kCameraPitch, 0, 0}));
  GameObject lens = engine::CreateObject("CameraShake");
  kit::attach(lens, wrapper);
  auto& camera = lens.AddComponent<engine::Camera>();
  camera.fieldOfView = 62;
  // A landscape screen sees no wider than a square one, so the jelly and the
  // walls keep a playable size.
  camera.maxHorizontalFieldOfView = 62;
  camera.farClip = 60;
  camera.sky = kSky;
  lens.AddComponent<engine::CameraShaker>();
  parts.mainCamera = rig;
  parts.cameraWrapper = wrapper;
  parts.cameraShake = lens;
}

engine::AudioSource& sound(const char* name, const char* clip, bool loop) {
  auto& source = engine::CreateObject(name).AddComponent<engine::AudioSource>();
  source.clip = clip;
  source.loop = loop;
  return source;
}

TrackManager& buildTrackManager(const GameTemplates& t) {
  GameObject obj = engine::CreateObject("trackManager");
  auto& track = obj.AddComponent<TrackManager>();
  track.arcPrefab = t.arcSegment;
  // The road behind the start, drawn by the manager's object (which stays at
  // the track's start) so the run gets no object it would have to count.
  auto& leadIn = obj.AddComponent<engine::MeshRenderer>();
  leadIn.shape = engine::MeshShape::Custom;
  leadIn.mesh = makeRoadLeadIn(kRoadLeadInLength, track.slope);
  leadIn.surfaceLook = kRoadLook;
  return track;
}

ObstacleCreator& buildObstacleCreator(GameSceneParts& parts) {
  const GameTemplates& t = parts.templates;
  const GameUi& ui = parts.ui;
  GameObject obj = engine::CreateObject("obstacleCreator");
  auto& c = obj.AddComponent<ObstacleCreator>();
  c.obstaclePrefab = t.wall;
  c.FloatingTextPrefab = t.floatingText;
  c.borderPrefab = t.border;
  c.ItemPrefab = t.item;
  c.itemHitEffect = t.itemHitEffect;
  c.coinPrefab = c.heartPrefab = c.speedDownPrefab = t.item;
  for (int i = 0; i < 3; ++i) {
    c.borderPositions[i] = kSceneBorderPositions[i];
    c.borderHeights[i] = kSceneBorderHeights[i];
  }
  c.score = ui.scoreLabel;
  c.coinText = ui.coinText;
  c.levelCompletedBackground = ui.background;
  c.gameOverSingle = ui.gameOverSingle;
  parts.pointSound = &sound("pointSound", "point", false);
  parts.hitSound = &sound("hitSound", "hit", false);
  c.pointAudio = parts.pointSound;
  c.obstacleHitAudio = parts.hitSound;
  return c;
}

Player& buildPlayer(GameSceneParts& parts) {
  const GameTemplates& t = parts.templates;
  const GameUi& ui = parts.ui;
  GameObject obj = engine::CreateObject("Player");
  auto& p = obj.AddComponent<Player>();
  p.cubePrefab = t.playerCube;
  p.confetti = t.confetti;
  parts.soundtrack = &sound("soundtrack", "soundtrack", true);
  p.soundtrackEffect = parts.soundtrack;
  p.LevelComplete = ui.levelComplete;
  p.LevelCompletedBackground = ui.background;
  p.LevelText = ui.levelText;
  p.MainScreenLevelText = ui.mainScreenLevelText;
  p.gameOver = ui.gameOver;
  p.gameOverSingle = ui.gameOverSingle;
  p.swipeLeft = ui.swipeLeft;
  p.swipeRight = ui.swipeRight;
  p.swipeUp = ui.swipeUp;
  p.swipeDown = ui.swipeDown;
  p.speedUpIcon = ui.speedUpIcon;
  p.speedDownIcon = ui.speedDownIcon;
  p.reverseIcon = ui.reverseIcon;
  // The figure's cubes hang from a root of their own, so that its squash and
  // stretch scales them as one body; at a crash they fly apart from the jelly.
  GameObject figure = engine::CreateObject("JellyFigure");
  kit::attach(figure, obj);
  p.figure = figure;
  p.burst = &obj.AddComponent<FlyingPieces>();
  // The jelly's trigger volume: its figure's 5 by 5 cells.
  auto& box = obj.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.center = {0.25f, 0.3f, 0};
  box.size = {0.5f, 0.5f, 0.1f};
  return p;
}

GameManager& buildGameManager(Player& player, const GameUi& ui) {
  auto& gm = engine::CreateObject("gameManager").AddComponent<GameManager>();
  gm.player = &player;
  gm.distanceText = ui.distanceText;
  gm.bestText = ui.bestText;
  return gm;
}
}  // namespace

GameSceneParts buildGameScene() {
  GameSceneParts parts;
  engine::RenderSettings::setFogRange(kFogStart, kFogEnd);
  parts.templates = makeGameTemplates();
  buildCamera(parts);
  // The interface comes first in the listing but has no start step that the
  // run depends on; the order that matters is creator, jelly, run manager.
  parts.ui = buildGameUi();
  parts.track = &buildTrackManager(parts.templates);
  parts.creator = &buildObstacleCreator(parts);
  parts.player = &buildPlayer(parts);
  // The pool's copies of the floating text are made after the scene is built.
  if (auto* rise = parts.templates.floatingText.GetComponent<RiseAndFade>()) rise->follow = parts.player->gameObject();
  parts.gameManager = &buildGameManager(*parts.player, parts.ui);
  if (std::getenv("JELLYRUN_SHOW_FPS")) engine::CreateObject("fps").AddComponent<FPSDisplay>();
  return parts;
}

}  // namespace jelly
