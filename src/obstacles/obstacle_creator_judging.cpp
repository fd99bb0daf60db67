// The referee of the run: whether the jelly has reached the nearest row, the
// judgement of the wall in its lane, the crash, the hand-over to the next row,
// and the saving of the run's coins.
#include <string>

#include "game_data/saved_keys.h"
#include "levels/border.h"
#include "obstacles/obstacle.h"
#include "obstacles/obstacle_creator.h"
#include "platform/analytics.h"
#include "platform/camera_shake.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "runner/player.h"
#include "screens/game_manager.h"
#include "screens/main_menu.h"

namespace jelly {

namespace {

constexpr int kRowsPerSaving = 10;  // every 10th passed row saves the coins
constexpr int kLaneCount = 3;

// The crash's camera shake.
constexpr float kShakeMagnitude = 4;
constexpr float kShakeRoughness = 4;
constexpr float kShakeFadeIn = 0.1f;
constexpr float kShakeFadeOut = 1;

Player* playerOf(engine::GameObject obj) { return obj ? obj.GetComponent<Player>() : nullptr; }

// The shake component on the camera rig: the scene's first one, or one under
// "Main Camera".
engine::CameraShaker* findCameraShaker() {
  if (auto* shaker = engine::FindObjectOfType<engine::CameraShaker>()) return shaker;
  if (engine::GameObject camera = engine::Find("Main Camera"))
    return camera.GetComponentInChildren<engine::CameraShaker>();
  return nullptr;
}

}  // namespace

// --- [SECTION] reaching the row ---------------------------------------------------

bool ObstacleCreator::checkHit(engine::Vec3 positon, int /*roadPosition*/, float diff) {
  refillNearestRow();
  if (nearestObstacle.obstacles.empty()) return false;  // no row to reach yet
  return glm::distance(positon, nearestObstacle.centerPosition) <= diff;
}

void ObstacleCreator::refillNearestRow() {
  if (!nearestObstacle.obstacles.empty() || obstacles.empty()) return;
  nearestObstacle = obstacles.front();
  obstacles.pop_front();
}

// --- [SECTION] judging ------------------------------------------------------------

int ObstacleCreator::onHitObstacle(int type, int position, bool immortal, bool onTheRoad) {
  obstacleHitCount += 1;

  // The wall in the jelly's lane (lane index 2 - position).
  const int lane = 2 - position;
  const auto& walls = nearestObstacle.obstacles;
  const Obstacle* wall = lane >= 0 && lane < static_cast<int>(walls.size()) && walls[lane]
                             ? walls[lane].GetComponent<Obstacle>()
                             : nullptr;
  const bool fits = wall && wall->mType == type && onTheRoad;

  if (immortal || fits) {
    if (obstacleHitCount % kRowsPerSaving == 0) setCoinCount();
  } else {
    crash();
  }

  releaseJudgedRow();
  deleteObject = nearestObstacle;
  for (engine::GameObject judged : deleteObject.obstacles)
    if (Obstacle* w = judged ? judged.GetComponent<Obstacle>() : nullptr) w->fly = true;
  advanceRowQueue();

  // A pass sounds once; a crash starts the sound a second time.
  if (soundEffectsOn() && obstacleHitAudio) obstacleHitAudio->Play();
  return nearestObstacle.targetObstacleType;
}

void ObstacleCreator::crash() {
  if (score) score->text = "";
  gameOverFlag = true;
  if (soundEffectsOn() && obstacleHitAudio) obstacleHitAudio->Play();
  // Felt as well as heard, and silenced with the sound effects.
  if (soundEffectsOn()) engine::Haptics::vibrate(kCrashBuzzMilliseconds);
  if (Player* jelly = playerOf(player)) jelly->explodePlayer();
  shakeCamera();
  setCoinCount();  // the flag is set: the unsaved coins are dropped
  // The run's score is its distance, as the distance label shows it.
  if (GameManager* gm = GameManager::instance.get()) {
    scoreValue = gm->wholeDistance();
    gm->saveBestDistance();
  }
  SavedKeys::setScore(scoreValue);
  enterGameOver();
  reportFailure();
}

void ObstacleCreator::shakeCamera() {
  engine::CameraShaker* shaker = findCameraShaker();
  if (!shaker) return;
  if (cameraWrapper) {
    shaker->RestPositionOffset = cameraWrapper.transform().position();
    shaker->RestRotationOffset = cameraWrapper.transform().eulerAngles();
  }
  shaker->ShakeOnce(kShakeMagnitude, kShakeRoughness, kShakeFadeIn, kShakeFadeOut);
}

void ObstacleCreator::reportFailure() const {
  engine::AnalyticsService::progression("fail", "World", "Level_" + std::to_string(currentLevel),
                                        "Level_Progress", scoreValue);
  engine::PublisherAnalytics::levelFailed(currentLevel, scoreValue);
}

// The row judged before this one has flown apart behind the jelly: its
// pieces go back to the pools now.
void ObstacleCreator::releaseJudgedRow() {
  for (engine::GameObject obj : deleteObject.obstacles) {
    Obstacle* wall = obj ? obj.GetComponent<Obstacle>() : nullptr;
    if (!wall) continue;
    wall->reset();
    objectPoolObstacle->putObjectToPool(obj, wall->mType);
  }
  for (engine::GameObject obj : deleteObject.borders)
    if (const Border* border = obj ? obj.GetComponent<Border>() : nullptr)
      objectPoolBorder->putObjectToPool(obj, border->mTypeIndex);
  for (engine::GameObject obj : deleteObject.itemEffects) objectPoolItemEffect->putObjectToPool(obj);
  for (engine::GameObject obj : deleteObject.floatingTexts) objectPoolFloatingText->putObjectToPool(obj);
}

void ObstacleCreator::advanceRowQueue() {
  if (obstacles.empty()) {
    // Every arc carries a row and the track is laid ahead, so this means the
    // track stopped growing: wait with an empty row until one is queued.
    engine::Log::warn("ObstacleCreator", "no wall row queued behind the one just judged");
    nearestObstacle = ObstacleTriples{};
    return;
  }
  nearestObstacle = obstacles.front();
  obstacles.pop_front();
}

void ObstacleCreator::setNearestEmpty() {
  for (engine::GameObject obj : nearestObstacle.obstacles)
    if (Obstacle* wall = obj ? obj.GetComponent<Obstacle>() : nullptr) wall->createShape(true);
}

bool ObstacleCreator::soundEffectsOn() const { return jelly::MainMenu::SoundEnabled; }

// --- [SECTION] coins --------------------------------------------------------------

// totalCoinCount holds the coins gained since the last saving, so every
// saving adds each coin once. After a crash the unsaved part is dropped.
void ObstacleCreator::setCoinCount() {
  if (gameOverFlag) totalCoinCount = 0;
  SavedKeys::addCoins(totalCoinCount);
  totalCoinCount = 0;
}

ObstacleTriples ObstacleCreator::getNearestObstacle() const { return nearestObstacle; }

void ObstacleCreator::calculateCoinCount(int coinCount) { totalCoinCount += coinCount; }

int ObstacleCreator::getCoinCount() const { return coinValue; }

void ObstacleCreator::setCoinValue(int value) { coinValue = value; }

}  // namespace jelly
