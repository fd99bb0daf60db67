// The swipe hints of level 1: a blinking icon towards the lane whose wall the
// figure can be turned to fit, then towards the turn.
#include <algorithm>
#include <cstdlib>

#include "obstacles/obstacle.h"
#include "obstacles/obstacle_creator.h"
#include "platform/time.h"
#include "runner/player.h"

namespace jelly {

namespace {

constexpr int kTrainingLevel = 1;
constexpr float kHintBlinkSeconds = 0.5f;  // the hint shows, then hides, this long
constexpr int kLaneCount = 3;

}  // namespace

void Player::handleTraining(int roadPosition, int typeIndex) {
  if (Currentlevel->LevelNumber() != kTrainingLevel) return;
  swipetimer += engine::Time::deltaTime();

  const int figure = objectDefs.ConvertableTypes[mType][typeIndex];
  if (activeTrainer) activeTrainer.SetActive(false);
  activeTrainer = chooseTrainer(roadPosition, typeIndex, figure);

  if (swipetimer > kHintBlinkSeconds) {
    swipetimer = 0;
    showTrainer = !showTrainer;
  }
  if (trainerEnabled && showTrainer && !Immortal && activeTrainer) activeTrainer.SetActive(true);
}

// Lanes are lane indices here (0 right, 1 middle, 2 left): a target with a
// larger index lies further left.
engine::GameObject Player::chooseTrainer(int roadPosition, int typeIndex, int figure) {
  const int target = calcTargetRoadPosition(roadPosition, figure);
  const int kind = calcTargetType(target);
  if (roadPosition < target) return swipeLeft;
  if (roadPosition > target) return swipeRight;
  if (kind == figure) return engine::GameObject();  // in the lane and ready
  return turnTowards(typeIndex, kind) > 0 ? swipeUp : swipeDown;
}

// +1 (swipe up, forward through the cycle) or -1 (down, back) for the shorter
// way from position `typeIndex` to the figure `kind`. The first half of the
// cycle's positions is told to turn down and the rest up wherever that way
// is no longer than the other, and when `kind` is not in the cycle at all.
int Player::turnTowards(int typeIndex, int kind) const {
  const auto& cycle = objectDefs.ConvertableTypes[mType];
  const int length = static_cast<int>(cycle.size());
  const int halfRule = typeIndex < length - typeIndex ? -1 : 1;
  const auto at = std::find(cycle.begin(), cycle.end(), kind);
  if (at == cycle.end()) return halfRule;
  const int target = static_cast<int>(at - cycle.begin());
  const int forward = ((target - typeIndex) % length + length) % length;
  const int back = (length - forward) % length;
  if (forward == back) return halfRule;
  return forward < back ? 1 : -1;
}

int Player::calcTargetRoadPosition(int roadPosition, int type) {
  int best = 0;
  int bestDistance = -1;
  for (int lane = 0; lane < kLaneCount; ++lane) {
    const auto& cycle = objectDefs.ConvertableTypes[calcTargetType(lane)];
    bool fits = false;
    for (int figure : cycle) fits = fits || figure == type;
    if (!fits) continue;
    const int laneDistance = std::abs(roadPosition - lane);
    // The first lane found wins a tie.
    if (bestDistance < 0 || laneDistance < bestDistance) {
      best = lane;
      bestDistance = laneDistance;
    }
  }
  return best;
}

int Player::calcTargetType(int targetPosition) {
  const auto& walls = obstacleCreater->nearestObstacle.obstacles;
  if (targetPosition < 0 || targetPosition >= static_cast<int>(walls.size())) return 0;
  const Obstacle* wall = walls[targetPosition].GetComponent<Obstacle>();
  return wall ? wall->mType : 0;
}

void Player::disableTrainer() {
  trainerEnabled = false;
  if (activeTrainer) activeTrainer.SetActive(false);
}

}  // namespace jelly
