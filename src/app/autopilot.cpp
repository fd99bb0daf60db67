#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game_data/object_type_definitions.h"
#include "obstacles/obstacle.h"
#include "obstacles/obstacle_creator.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "runner/player.h"
#include "scenes/scene_registry.h"
#include "track/arc_segment.h"

namespace jelly {

namespace {
// One degree of arc parameter on the track's radius, in world units.
constexpr float kUnitsPerDegree = 0.3490659f;
// How far a swipe moves the finger, in density-independent pixels: well past
// the 2-pixel threshold.
constexpr float kSwipeDp = 60;
// Menu frames to wait before tapping, as a player would look first.
constexpr long kMenuPause = 45;

float flatDistance(engine::Vec3 a, engine::Vec3 b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

int laneOf(const Player& p) { return 1 - p.roadPosition; }

bool worthTaking(int kind) {
  using T = ObjectTypeDefinitions;
  return kind == T::IT_Coin || kind == T::IT_FiveCoinPlus || kind == T::IT_X2 || kind == T::IT_Heart;
}

void tapControl(GestureQueue& gestures, const char* name) {
  engine::GameObject control = engine::Find(name);
  if (!control) return;
  if (auto* rect = control.GetComponent<engine::RectTransform>()) {
    const engine::Rect r = rect->screenRect();
    gestures.tap({r.x + r.width / 2, r.y + r.height / 2});
  }
}
}  // namespace

void Autopilot::beforeFrame() {
  const auto& history = engine::SceneManager::loadHistory();
  if (history.size() != scenesSeen_) {
    scenesSeen_ = history.size();
    framesInScene_ = 0;
    tapped_ = false;
    gestures_.clear();
  }
  ++framesInScene_;
  if (gestures_.busy()) {
    gestures_.feed();
    return;
  }
  if (engine::SceneManager::activeSceneName() == kMenuScene) {
    playMenu();
  } else {
    engine::GameObject jelly = engine::Find("Player");
    Player* player = jelly ? jelly.GetComponent<Player>() : nullptr;
    ObstacleCreator* creator = ObstacleCreator::instance.get();
    if (player && creator) playRun(*player, *creator);
  }
  gestures_.feed();
}

void Autopilot::playMenu() {
  if (tapped_ || framesInScene_ < kMenuPause) return;
  tapped_ = true;
  if (endless_)
    tapControl(gestures_, "EndlessButton");
  else
    gestures_.tap(fieldPoint(0.5f));  // the tap-to-play band fills the middle of the screen
}

Autopilot::Plan Autopilot::planRow(const Player& player, const ObstacleCreator& creator) const {
  Plan plan;
  const auto& walls = creator.nearestObstacle.obstacles;
  const auto& family = player.objectDefs.ConvertableTypes[player.mType];
  int bestDistance = 99;
  for (int lane = 0; lane < static_cast<int>(walls.size()); ++lane) {
    const auto* wall = walls[lane] ? walls[lane].GetComponent<Obstacle>() : nullptr;
    if (!wall) continue;
    const auto at = std::find(family.begin(), family.end(), wall->mType);
    if (at == family.end()) continue;
    const int distance = std::abs(lane - laneOf(player));
    if (distance < bestDistance) {
      bestDistance = distance;
      plan = {lane, static_cast<int>(at - family.begin()), true};
    }
  }
  return plan;
}

int Autopilot::laneForItems(const Player& player, const ObstacleCreator& creator, int rowLane) const {
  // Detour for a good item only when there is time to reach it and come back.
  const float speed = std::max(1.0f, player.Speed) * kUnitsPerDegree;
  const engine::Vec3 here = player.transform().position();
  const float toRow = flatDistance(here, creator.nearestObstacle.centerPosition);
  const float laneTime = 1.0f / std::max(1.0f, player.Speed) + 0.1f;  // one lane, plus the gesture
  for (const auto& item : creator.items) {
    const float toItem = flatDistance(here, item.centerPosition);
    if (toItem > toRow) break;  // items are queued in track order
    if (!worthTaking(item.type)) continue;
    const int lanesThere = std::abs(item.roadPosition - laneOf(player));
    const int lanesBack = std::abs(item.roadPosition - rowLane);
    if (toItem / speed > lanesThere * laneTime + 0.1f && (toRow - toItem) / speed > lanesBack * laneTime + 0.3f)
      return item.roadPosition;
    break;  // only the nearest good item is worth a thought
  }
  return rowLane;
}

void Autopilot::steerTowards(const Player& player, int lane) {
  const int want = 1 - lane;  // road position of that lane
  if (want == player.roadPosition) return;
  float direction = want > player.roadPosition ? 1.0f : -1.0f;
  direction *= player.reverseValue;  // the reverse item turns swipes around
  gestures_.swipe(fieldPoint(0.5f), {direction * kSwipeDp * engine::Screen::density(), 0});
}

void Autopilot::turnTowards(const Player& player, int figureIndex) {
  const int length = static_cast<int>(player.objectDefs.ConvertableTypes[player.mType].size());
  if (figureIndex == player.mTypeIndex || length <= 1) return;
  const int forward = (figureIndex - player.mTypeIndex + length) % length;
  // A tap on the right half turns forward, on the left half back.
  gestures_.tap(fieldPoint(forward <= length - forward ? 0.75f : 0.25f));
}

void Autopilot::playRun(Player& player, ObstacleCreator& creator) {
  if (player.Speed <= 0 && framesInScene_ > 60) return;  // crashed or finished: hands off
  if (!player.currentArc) return;
  const Plan plan = planRow(player, creator);
  if (!plan.known) return;
  const bool moving = player.roadPositionOffset != static_cast<float>(player.roadPosition);
  if (player.mTypeIndex != plan.figureIndex) {
    turnTowards(player, plan.figureIndex);
    return;
  }
  if (moving) return;  // let the lane change finish before the next one
  steerTowards(player, laneForItems(player, creator, plan.lane));
}

}  // namespace jelly
