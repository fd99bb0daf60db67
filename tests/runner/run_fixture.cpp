/*
 * Loads the real game scene under test control and turns test steps into engine frames. SetUp puts
 * the class-wide values back to their start, then startRun stores the settings, registers both
 * scene builders and loads the game scene, whose builder fills `game` and `scene`. The other
 * helpers read those two members or the scene's singletons, so they need startRun first. Touch and
 * ride helpers advance the run as they work, while the arranging helpers change the track between
 * frames.
 */
#include "runner/run_fixture.h"

#include "game_data/saved_keys.h"
#include "obstacles/obstacle.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "scenes/game_state.h"
#include "scenes/menu_scene.h"
#include "scenes/scene_registry.h"
#include "screens/main_menu.h"
#include "track/arc_point.h"
#include "track/vector_extensions.h"

namespace runtest {

using engine::GameObject;
using engine::Vec3;
using jelly::ObstacleCreator;
using jelly::Player;

namespace {

RunScene rolesOf(const jelly::GameSceneParts& g) {
  RunScene s;
  s.mainCamera = g.mainCamera;
  s.cameraWrapper = g.cameraWrapper;
  s.cameraShake = g.cameraShake;
  s.coinText = g.ui.coinText.gameObject();
  s.scoreLabel = g.ui.scoreLabel.gameObject();
  s.distanceLabel = g.ui.distanceText.gameObject();
  s.levelText = g.ui.levelText.gameObject();
  s.mainScreenLevelText = g.ui.mainScreenLevelText.gameObject();
  s.levelComplete = g.ui.levelComplete;
  s.levelCompletedBackground = g.ui.background;
  s.gameOver = g.ui.gameOver;
  s.gameOverSingle = g.ui.gameOverSingle;
  s.swipeLeft = g.ui.swipeLeft;
  s.swipeRight = g.ui.swipeRight;
  s.swipeUp = g.ui.swipeUp;
  s.swipeDown = g.ui.swipeDown;
  s.speedUpIcon = g.ui.speedUpIcon;
  s.speedDownIcon = g.ui.speedDownIcon;
  s.reverseIcon = g.ui.reverseIcon;
  s.soundtrack = g.soundtrack.gameObject();
  s.pointSound = g.pointSound.gameObject();
  s.hitSound = g.hitSound.gameObject();
  s.confettiTemplate = g.templates.confetti;
  return s;
}

}  // namespace

void RunFixture::SetUp() {
  EngineTest::SetUp();
  engine::PlayerPrefs::useMemory();
  engine::resetAnalytics();
  engine::clearHeadlessAudioCalls();
  // Tests rely on this size: x = 270 divides the tap halves, and the default swipe starts at the
  // centre, (270, 480).
  engine::Screen::setSize(540, 960);
  jelly::resetGameState();
}

void RunFixture::TearDown() {
  // Class-wide values such as the game-over flag outlive the scene, so they are reset here as well
  // as in SetUp.
  jelly::resetGameState();
  EngineTest::TearDown();
}

void RunFixture::startRun(const RunStart& start) {
  engine::Random::seed(start.seed);
  jelly::SavedKeys::setLevel(start.level);
  jelly::SavedKeys::setInfiniteLevel(start.endless ? jelly::SavedKeys::kEndlessMode
                                                   : jelly::SavedKeys::kNumberedLevels);
  // resetGameState() leaves both switches off until the menu sets them, and a run started here
  // skips the menu, so they are set directly.
  jelly::MainMenu::AudioEnabled = start.music;
  jelly::MainMenu::SoundEnabled = start.sound;
  engine::SceneManager::Register(jelly::kMenuScene, 0, [] { jelly::buildMenuScene(); });
  // Filling both members inside the builder keeps the helpers on the current scene's objects when
  // a test calls startRun again.
  engine::SceneManager::Register(jelly::kGameScene, 1, [this] {
    game = jelly::buildGameScene();
    scene = rolesOf(game);
  });
  engine::SceneManager::loadNow(jelly::kGameScene);
  frames(1);
}

Player& RunFixture::jelly() { return *game.player; }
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

// The release is at the same point as the move, so it adds no movement of its own; the swipe is
// decided in the middle frame.
void RunFixture::swipe(engine::Vec2 delta, engine::Vec2 from) {
  touchBegin(from);
  touchMove(from + delta);
  touchEnd(from + delta);
}

void RunFixture::tap(float x, float y) {
  touchBegin({x, y});
  touchEnd({x, y});
}

// A negative kind stands for the figure the jelly shows.
void RunFixture::makeNearestRowPassable() { setNearestRowKinds(-1, -1, -1); }

// With figure 4 shown, (-1, 7, 7) gives the right wall kind 4 and the other two kind 7. The shown
// figure is read at the call, so a later turn of the jelly needs a new call. An empty row is left
// alone.
void RunFixture::setNearestRowKinds(int right, int middle, int left) {
  const int kinds[3] = {right, middle, left};
  const int shown = jelly().shownFigure();
  auto& walls = creator().nearestObstacle.obstacles;
  for (size_t i = 0; i < walls.size() && i < 3; ++i)
    if (auto* wall = walls[i].GetComponent<jelly::Obstacle>()) wall->mType = kinds[i] < 0 ? shown : kinds[i];
}

void RunFixture::ride(int frameCount) {
  for (int i = 0; i < frameCount; ++i) {
    // Repeated before each frame because the nearest row and the shown figure can both change
    // during the ride.
    makeNearestRowPassable();
    frames(1);
  }
}

int RunFixture::rideToNextRow(int limit) {
  const int judged = creator().obstacleHitCount;
  // Counting from 1 makes a row judged in the very first frame return 1, so any positive result
  // means success.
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
  // Height comes from the distance along the arc, not from the flattened point: a distance of 10
  // with a slope of 0.1 gives 1.
  c.y = arc.GetDistance(t) * track().slope;
  return c;
}

ObstacleCreator::Item RunFixture::placeItemAhead(int kind, int lane, float degreesAhead) {
  ObstacleCreator& c = creator();
  const jelly::ArcSegment& arc = *jelly().currentArc;
  ObstacleCreator::Item item;
  item.type = kind;
  // This is a lane index, 0 to 2 from the right, unlike the jelly's own roadPosition, which is 1
  // on the right and -1 on the left.
  item.roadPosition = lane;
  // The item's angle counts from the segment's start, while centreAt takes the unshifted value: at
  // 50 travelled, 1 ahead and a start angle of 40, the angle is 11 but the centre is taken at 51.
  item.angle = jelly().distanceTravelled + degreesAhead - arc.startAngle;
  item.centerPosition = centreAt(jelly().distanceTravelled + degreesAhead);
  item.instance = c.objectPoolItem->getObjectFromPool(item.centerPosition, engine::Quat(1, 0, 0, 0), kind);
  c.items.push_front(item);
  // The creator keeps the nearest item apart from the queue, so both are set to agree.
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
