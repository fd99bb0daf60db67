#include "runner/run_fixture.h"

#include "levels/border.h"
#include "levels/item.h"
#include "obstacles/floating_text.h"
#include "obstacles/obstacle.h"
#include "platform/audio.h"
#include "platform/collider.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene_manager.h"
#include "screens/main_menu.h"
#include "screens/saved_keys.h"
#include "track/arc_point.h"
#include "track/vector_extensions.h"

namespace runtest {

using engine::GameObject;
using engine::Vec3;
using jelly::ObstacleCreator;
using jelly::Player;

namespace {

constexpr float kCubeSize = 0.1f;  // five cubes fill a lane

// A cube template: the root carries the cube size as its scale, its first
// child the renderer that figures give their material.
GameObject cubeTemplate(const char* name) {
  GameObject root = engine::CreateTemplate(name);
  root.transform().setLocalScale(Vec3(kCubeSize));
  GameObject body = engine::CreateObject("Cube");
  body.AddComponent<engine::MeshRenderer>();
  body.transform().SetParent(root.transform(), false);
  return root;
}

GameObject hidden(GameObject obj) {
  obj.SetActive(false);
  return obj;
}

GameObject labelled(const char* name, const char* text = "") {
  GameObject obj = engine::CreateObject(name);
  obj.AddComponent<engine::Text>().text = text;
  return obj;
}

GameObject childLabel(GameObject parent, const char* name) {
  GameObject child = labelled(name);
  child.transform().SetParent(parent.transform(), false);
  return child;
}

GameObject soundSource(const char* name, const char* clip, bool loop) {
  GameObject obj = engine::CreateObject(name);
  auto& source = obj.AddComponent<engine::AudioSource>();
  source.clip = clip;
  source.loop = loop;
  return obj;
}

struct Templates {
  GameObject playerCube, wall, border, item, effect, floatingText, arc, confetti;
};

Templates buildTemplates() {
  Templates t;
  t.playerCube = cubeTemplate("playerCube");

  t.wall = engine::CreateTemplate("obstacle");
  auto& wall = t.wall.AddComponent<jelly::Obstacle>();
  wall.cubePrefab = cubeTemplate("obstacleCube");
  wall.cubeEmptyPlacesPrefab = cubeTemplate("obstacleGap");
  wall.cubeOpaque = cubeTemplate("obstacleOpaque");

  t.border = engine::CreateTemplate("border");
  t.border.AddComponent<jelly::Border>().cubePrefab = cubeTemplate("borderCube");

  t.item = engine::CreateTemplate("item");
  auto& item = t.item.AddComponent<jelly::Item>();
  item.CoinPrefab = cubeTemplate("coinCube");
  item.HeartPrefab = cubeTemplate("heartCube");
  item.SpeedUpPrefab = cubeTemplate("speedUpCube");
  item.SpeedDownPrefab = cubeTemplate("speedDownCube");
  item.GamblePrefab = cubeTemplate("gambleCube");
  item.ReversePrefab = cubeTemplate("reverseCube");
  item.RandomPrefab = cubeTemplate("randomCube");
  item.ItemPrefab = cubeTemplate("itemCube");

  t.effect = engine::CreateTemplate("itemHitEffect");
  t.effect.AddComponent<engine::ParticleSystem>();

  t.floatingText = engine::CreateTemplate("FloatingText");
  t.floatingText.AddComponent<jelly::FloatingText>();
  t.floatingText.AddComponent<engine::TextMesh>();

  t.arc = engine::CreateTemplate("arcSegment");
  t.arc.AddComponent<jelly::ArcSegment>();
  t.arc.AddComponent<engine::MeshRenderer>().shape = engine::MeshShape::Custom;

  t.confetti = engine::CreateTemplate("confetti");
  t.confetti.AddComponent<engine::ParticleSystem>();
  return t;
}

void buildCamera(RunScene& s) {
  s.mainCamera = engine::CreateObject("Main Camera");
  s.mainCamera.AddComponent<jelly::CameraController>().PositionOffsets = {0.05f, 1.25f, -2.6f};
  s.cameraWrapper = engine::CreateObject("CameraWrapper");
  s.cameraWrapper.transform().SetParent(s.mainCamera.transform(), false);
  s.cameraShake = engine::CreateObject("CameraShake");
  s.cameraShake.transform().SetParent(s.cameraWrapper.transform(), false);
  s.cameraShake.AddComponent<engine::Camera>();
  s.cameraShake.AddComponent<engine::CameraShaker>();
}

void buildScreens(RunScene& s) {
  s.coinText = labelled("CoinText", "0 / 15");
  s.coinText.AddComponent<engine::Animation>();
  s.scoreLabel = labelled("ScoreText", "0");
  s.distanceLabel = labelled("DistanceText", "DISTANCE : 0");
  s.mainScreenLevelText = labelled("levelLabel");
  s.levelText = hidden(labelled("LevelText"));

  s.levelComplete = hidden(engine::CreateObject("LevelComplete"));
  childLabel(s.levelComplete, "ComplimentBorder");
  childLabel(s.levelComplete, "Compliment");
  s.levelCompletedBackground = hidden(engine::CreateObject("LevelCompletedBackground"));

  s.gameOver = hidden(engine::CreateObject("GameOver"));
  childLabel(s.gameOver, "Retry");
  childLabel(s.gameOver, "Resume");
  s.gameOverSingle = hidden(engine::CreateObject("GameOverSingle"));

  s.swipeLeft = hidden(engine::CreateObject("swipeLeft"));
  s.swipeRight = hidden(engine::CreateObject("swipeRight"));
  s.swipeUp = hidden(engine::CreateObject("swipeUp"));
  s.swipeDown = hidden(engine::CreateObject("swipeDown"));
  s.speedUpIcon = hidden(engine::CreateObject("speedUpIcon"));
  s.speedDownIcon = hidden(engine::CreateObject("speedDownIcon"));
  s.reverseIcon = hidden(engine::CreateObject("reverseIcon"));

  s.soundtrack = soundSource("soundtrack", "soundtrack", true);
  s.pointSound = soundSource("pointSound", "point", false);
  s.hitSound = soundSource("hitSound", "hit", false);
}

void buildObstacleCreator(const Templates& t, const RunScene& s) {
  GameObject obj = engine::CreateObject("obstacleCreator");
  auto& c = obj.AddComponent<ObstacleCreator>();
  c.obstaclePrefab = t.wall;
  c.FloatingTextPrefab = t.floatingText;
  c.borderPrefab = t.border;
  c.ItemPrefab = t.item;
  c.itemHitEffect = t.effect;
  c.coinPrefab = c.heartPrefab = c.speedDownPrefab = t.item;
  c.score = s.scoreLabel.GetComponent<engine::Text>();
  c.coinText = s.coinText.GetComponent<engine::Text>();
  c.levelCompletedBackground = s.levelCompletedBackground;
  c.gameOverSingle = s.gameOverSingle;
  c.pointAudio = s.pointSound.GetComponent<engine::AudioSource>();
  c.obstacleHitAudio = s.hitSound.GetComponent<engine::AudioSource>();
}

Player& buildPlayer(const Templates& t, const RunScene& s) {
  GameObject obj = engine::CreateObject("Player");
  auto& p = obj.AddComponent<Player>();
  p.cubePrefab = t.playerCube;
  p.confetti = t.confetti;
  p.soundtrackEffect = s.soundtrack.GetComponent<engine::AudioSource>();
  p.LevelComplete = s.levelComplete;
  p.LevelCompletedBackground = s.levelCompletedBackground;
  p.LevelText = s.levelText.GetComponent<engine::Text>();
  p.MainScreenLevelText = s.mainScreenLevelText.GetComponent<engine::Text>();
  p.gameOver = s.gameOver;
  p.gameOverSingle = s.gameOverSingle;
  p.swipeLeft = s.swipeLeft;
  p.swipeRight = s.swipeRight;
  p.swipeUp = s.swipeUp;
  p.swipeDown = s.swipeDown;
  p.speedUpIcon = s.speedUpIcon;
  p.speedDownIcon = s.speedDownIcon;
  p.reverseIcon = s.reverseIcon;
  // The jelly's trigger volume covers its figure's 5 by 5 cells.
  auto& box = obj.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.center = {0.25f, 0.3f, 0};
  box.size = {0.5f, 0.5f, 0.1f};
  return p;
}

void buildGameScene(RunScene& s) {
  const Templates t = buildTemplates();
  s.confettiTemplate = t.confetti;
  buildCamera(s);
  buildScreens(s);
  engine::CreateObject("trackManager").AddComponent<jelly::TrackManager>().arcPrefab = t.arc;
  // Start order: the creator's lane offsets, the jelly's level, then the
  // run manager lays the track (which fills every arc through the creator).
  buildObstacleCreator(t, s);
  Player& player = buildPlayer(t, s);
  auto& gm = engine::CreateObject("gameManager").AddComponent<jelly::GameManager>();
  gm.player = &player;
  gm.distanceText = s.distanceLabel.GetComponent<engine::Text>();
}

}  // namespace

void RunFixture::SetUp() {
  EngineTest::SetUp();
  engine::PlayerPrefs::useMemory();
  engine::resetAnalytics();
  engine::clearHeadlessAudioCalls();
  engine::Screen::setSize(540, 960);
  ObstacleCreator::gameOverFlag = false;
  Player::confettiFlag = true;
}

void RunFixture::TearDown() {
  ObstacleCreator::gameOverFlag = false;
  Player::confettiFlag = true;
  jelly::MainMenu::AudioEnabled = true;
  jelly::MainMenu::SoundEnabled = true;
  EngineTest::TearDown();
}

void RunFixture::startRun(const RunStart& start) {
  engine::Random::seed(start.seed);
  jelly::SavedKeys::setLevel(start.level);
  jelly::SavedKeys::setInfiniteLevel(start.endless ? jelly::SavedKeys::kEndlessMode
                                                   : jelly::SavedKeys::kNumberedLevels);
  jelly::MainMenu::AudioEnabled = start.music;
  jelly::MainMenu::SoundEnabled = start.sound;
  engine::SceneManager::Register("MainMenu", 0, [] {});
  engine::SceneManager::Register("Game", 1, [this] { buildGameScene(scene); });
  engine::SceneManager::loadNow("Game");
  frames(1);
}

Player& RunFixture::jelly() { return *engine::Find("Player").GetComponent<Player>(); }
ObstacleCreator& RunFixture::creator() { return *ObstacleCreator::instance; }
jelly::TrackManager& RunFixture::track() { return *jelly::TrackManager::instance; }
jelly::GameManager& RunFixture::gameManager() { return *jelly::GameManager::instance; }
engine::CameraShaker& RunFixture::shaker() { return *scene.cameraShake.GetComponent<engine::CameraShaker>(); }

void RunFixture::touchBegin(engine::Vec2 at) {
  engine::Input::injectTouch(0, engine::TouchPhase::Began, at);
  frames(1);
}

void RunFixture::touchMove(engine::Vec2 at) {
  engine::Input::injectTouch(0, engine::TouchPhase::Moved, at);
  frames(1);
}

void RunFixture::touchEnd(engine::Vec2 at) {
  engine::Input::injectTouch(0, engine::TouchPhase::Ended, at);
  frames(1);
}

void RunFixture::swipe(engine::Vec2 delta, engine::Vec2 from) {
  touchBegin(from);
  touchMove(from + delta);
  touchEnd(from + delta);
}

void RunFixture::tap(float x, float y) {
  touchBegin({x, y});
  touchEnd({x, y});
}

void RunFixture::makeNearestRowPassable() { setNearestRowKinds(-1, -1, -1); }

void RunFixture::setNearestRowKinds(int right, int middle, int left) {
  const int kinds[3] = {right, middle, left};
  const int shown = jelly().shownFigure();
  auto& walls = creator().nearestObstacle.obstacles;
  for (size_t i = 0; i < walls.size() && i < 3; ++i)
    if (auto* wall = walls[i].GetComponent<jelly::Obstacle>()) wall->mType = kinds[i] < 0 ? shown : kinds[i];
}

void RunFixture::ride(int frameCount) {
  for (int i = 0; i < frameCount; ++i) {
    makeNearestRowPassable();
    frames(1);
  }
}

int RunFixture::rideToNextRow(int limit) {
  const int judged = creator().obstacleHitCount;
  for (int i = 1; i <= limit; ++i) {
    makeNearestRowPassable();
    frames(1);
    if (creator().obstacleHitCount != judged) return i;
  }
  return -1;
}

Vec3 RunFixture::centreAt(float t) {
  const jelly::ArcSegment& arc = *jelly().currentArc;
  Vec3 c = jelly::VectorExtensions::getFlat(arc.ArcToWorld(jelly::ArcPoint(t, arc.radius)));
  c.y = arc.GetDistance(t) * track().slope;
  return c;
}

ObstacleCreator::Item RunFixture::placeItemAhead(int kind, int lane, float degreesAhead) {
  ObstacleCreator& c = creator();
  const jelly::ArcSegment& arc = *jelly().currentArc;
  ObstacleCreator::Item item;
  item.type = kind;
  item.roadPosition = lane;
  item.angle = jelly().distanceTravelled + degreesAhead - arc.startAngle;
  item.centerPosition = centreAt(jelly().distanceTravelled + degreesAhead);
  item.instance = c.objectPoolItem->getObjectFromPool(item.centerPosition, engine::Quat(1, 0, 0, 0), kind);
  c.items.push_front(item);
  c.nearestItem = item;
  return item;
}

std::vector<engine::ProgressionEvent> RunFixture::eventsWithStatus(const std::string& status) const {
  std::vector<engine::ProgressionEvent> found;
  for (const auto& e : engine::AnalyticsService::events())
    if (e.status == status) found.push_back(e);
  return found;
}

}  // namespace runtest
