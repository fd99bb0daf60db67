// The jelly's per-frame step: the order of everything it does each frame,
// its ride along the track, the segment hand-over and the item effects.
#include "obstacles/obstacle_creator.h"
#include "platform/random.h"
#include "platform/time.h"
#include "runner/camera_controller.h"
#include "runner/player.h"
#include "screens/game_manager.h"
#include "track/arc_point.h"
#include "track/arc_segment.h"
#include "track/track_manager.h"
#include "track/vector_extensions.h"

namespace jelly {

namespace {

constexpr float kStandStillSeconds = 0.5f;  // the jelly waits this long at the start
constexpr float kLaneWidth = 0.5f;          // lanes are this far apart across the track
constexpr float kLaneOrigin = -0.2f;        // the middle lane's figure origin across the track
constexpr float kSegmentMargin = 0.05f;     // slack of the on-segment test
constexpr float kSpeedUpFactor = 1.35f;
constexpr float kSpeedDownFactor = 0.65f;
constexpr float kEffectSeconds = 10;        // one timer for every timed item effect
constexpr float kIconBlinkSeconds = 0.5f;   // half-period of the item icon's blink

using Item = ObjectTypeDefinitions::ItemType;

}  // namespace

// --- [SECTION] the step --------------------------------------------------------

void Player::Update() {
  DetectSwipe();
  Move(h, v);
  if (!forcedApplied) CheckBounds();
  wobbleFigure(engine::Time::deltaTime());
  if (ObstacleCreator::gameOverFlag && soundtrackEffect) soundtrackEffect->Stop();
}

void Player::Move(float h, float v) {
  // Screens that stop the jelly: the level is complete, or the run crashed
  // (from the crash on: the game-over panel follows the burst).
  if (LevelComplete && LevelComplete.activeSelf()) return;
  if (ObstacleCreator::gameOverFlag || (gameOver && gameOver.activeSelf()) ||
      (gameOverSingle && gameOverSingle.activeSelf())) {
    Speed = 0;
    return;
  }
  Speed = Currentlevel->Speed() * SpeedItemEffect;
  if (!currentArc) return;

  const float dt = engine::Time::deltaTime();
  changeFigure(v);
  changeLane(h);
  moveSideways(dt);
  countDownRedraw(dt);

  // Swipes act from the first frame, but the jelly waits before it rides.
  playerWaitTimer += dt;
  float advance = 0;  // degrees of arc parameter ridden this frame
  if (playerWaitTimer > kStandStillSeconds) advance = Speed * dt;
  distanceTravelled += advance;
  // Rows and items are reached by distance in world units: the step in
  // degrees becomes the length of track the jelly covers this frame.
  const float step = advance * engine::kDegToRad * currentArc->radius;

  const engine::Vec3 c = placeOnTrack();

  if (obstacleCreater->checkHit(c, roadPosition, step)) judgeRow();
  handleTraining(1 - roadPosition, mTypeIndex);
  checkLevelEnd(c);

  collectItems(c, step);
  if (timerActive) runItemTimer(dt);
}

// A long frame can carry the jelly past several items: each one reached is
// collected or missed, in track order, before the frame ends.
void Player::collectItems(engine::Vec3 c, float step) {
  // Each reach takes the item off the queue, so this ends with the items reached.
  while (obstacleCreater->itemReached(c, step)) {
    const int itemCode = obstacleCreater->checkHitItem(c, distanceTravelled, roadPosition + 1, step, playerDirection,
                                                       transform(), onTheRoad());
    applyItem(itemCode);
    if (itemCode != -1 && activeItemIcon) activeItemIcon.SetActive(true);
  }
}

engine::Vec3 Player::placeOnTrack() {
  engine::Transform node = transform();
  const engine::Vec3 onCentreLine =
      VectorExtensions::getFlat(currentArc->ArcToWorld(ArcPoint(distanceTravelled, currentArc->radius)));
  node.setPosition(onCentreLine);
  // From the parameter itself: at the very start of a segment the position's
  // round trip can land a hair before it and wrap to a whole turn ahead.
  distance = currentArc->GetDistance(distanceTravelled);
  // Reporting the distance lets the track recycle the segments behind the jelly.
  if (GameManager::instance) GameManager::instance->UpdateScore(distance);

  engine::Vec3 c = onCentreLine;
  c.y = distance * TrackManager::instance->slope;
  // The camera gets the heading of the previous frame: it trails by one frame.
  if (cameraController) cameraController->setPositionAndRotation(c, node.rotation());

  const engine::Quat heading = engine::yaw(currentArc->flipped ? distanceTravelled : -distanceTravelled);
  node.setRotation(heading);
  node.setPosition(c + heading * engine::Vec3(roadPositionOffset * kLaneWidth + kLaneOrigin, 0, 0));
  return c;
}

void Player::moveSideways(float dt) {
  if (roadPosition - roadPositionOffset == 0) {
    horizontalMoveAddition = 0;
    roadPositionOffset = static_cast<float>(roadPosition);
    return;
  }
  // A lane change takes 1 / Speed seconds; one started during another
  // continues the same progress and snaps once the sum passes 1.
  horizontalMoveAddition += Speed * dt;
  if (horizontalMoveAddition > 1)
    roadPositionOffset = static_cast<float>(roadPosition);
  else
    roadPositionOffset += horizontalMoveSign * Speed * dt;
}

void Player::CheckBounds() {
  const engine::Vec3 position = transform().position();
  if (currentArc && currentArc->ContainsPoint(position, kSegmentMargin)) return;
  if (!currentArc || !currentArc->nextArc || !currentArc->nextArc->ContainsPoint(position, kSegmentMargin))
    return;  // on neither: try again next frame
  TrackManager::instance->IncrementArc();
  currentArc = TrackManager::instance->currentArc;
  // The part of the last step past the old segment's end is dropped.
  distanceTravelled = currentArc->startAngle;
}

// --- [SECTION] item effects ----------------------------------------------------

void Player::applyItem(int itemCode) {
  if (itemCode == Item::IT_Random) {
    static constexpr int kRandomEffects[] = {Item::IT_SpeedUp, Item::IT_SpeedDown, Item::IT_Reverse,
                                             Item::IT_Heart};
    itemCode = kRandomEffects[engine::Random::Range(0, 4)];
  }
  switch (itemCode) {
    case Item::IT_Heart:
      Immortal = true;
      obstacleCreater->setNearestEmpty();
      break;
    case Item::IT_SpeedUp:
      SpeedItemEffect = kSpeedUpFactor;
      startTimedEffect(speedUpIcon);
      break;
    case Item::IT_SpeedDown:
      SpeedItemEffect = kSpeedDownFactor;
      startTimedEffect(speedDownIcon);
      break;
    case Item::IT_Reverse:
      reverseValue = -1;
      startTimedEffect(reverseIcon);
      break;
    default:
      break;  // coins and their changes concern the obstacle creator only
  }
}

// Timed effects share one timer: the later one restarts it and keeps the
// other's value, so both end together; only the later icon shows.
void Player::startTimedEffect(engine::GameObject icon) {
  ItemEffectTimer = kEffectSeconds;
  timerActive = true;
  if (activeItemIcon) activeItemIcon.SetActive(false);
  activeItemIcon = icon;
}

void Player::runItemTimer(float dt) {
  if (ItemEffectTimer > 0) {
    ItemEffectTimer -= dt;
    itemIconTimer += dt;
    if (itemIconTimer > kIconBlinkSeconds) {
      showItemIcon = !showItemIcon;
      if (activeItemIcon) activeItemIcon.SetActive(showItemIcon);
      itemIconTimer = 0;
    }
    return;
  }
  SpeedItemEffect = 1;
  reverseValue = 1;
  timerActive = false;
  if (activeItemIcon) activeItemIcon.SetActive(false);
  activeItemIcon = engine::GameObject();
}

}  // namespace jelly
