// Filling each new arc with a row of walls, its borders and the items before
// it, and taking the first heads of the queues.
#include <iterator>
#include <string>

#include "game_data/object_type_definitions.h"
#include "levels/border.h"
#include "levels/level_management.h"
#include "obstacles/obstacle.h"
#include "obstacles/obstacle_creator.h"
#include "platform/log.h"
#include "platform/random.h"
#include "track/arc_segment.h"
#include "track/track_manager.h"
#include "track/vector_extensions.h"

namespace jelly {

namespace {

using Defs = ObjectTypeDefinitions;

constexpr std::string_view kLogTag = "ObstacleCreator";

// Items lie 2 degrees apart; the slot after a run stays empty.
constexpr int kItemSpacing = 2;
// Items sit beside their lane's wall origin, a little into the lane and a
// little above the track.
constexpr float kItemLaneInset = 0.2f;
constexpr float kItemLift = 0.1f;

// What one item slot holds, by a draw of 0 to 19. Specials appear only from
// the level their kind unlocks in; coins come in runs of two or three.
constexpr int kNoItem = -1;
constexpr int kCoinRun = -1;  // count: 2 or 3, drawn
struct ItemSlotRule {
  int firstDraw, lastDraw;
  int kind;
  int count;
};
constexpr ItemSlotRule kItemSlotRules[] = {
    // draws   kind                    count
    { 0,  0,  Defs::IT_Heart,          1},
    { 1,  1,  Defs::IT_SpeedDown,      1},
    { 2,  2,  Defs::IT_SpeedUp,        1},
    { 3,  3,  Defs::IT_FiveCoinPlus,   1},
    { 4,  4,  Defs::IT_FiveCoinMinus,  1},
    { 5,  5,  Defs::IT_Gamble,         1},
    { 6,  6,  Defs::IT_X2,             1},
    { 7,  7,  Defs::IT_Reverse,        1},
    { 8,  8,  Defs::IT_Random,         1},
    { 9,  9,  kNoItem,                 0},
    {10, 15,  Defs::IT_Coin,           kCoinRun},
    {16, 19,  kNoItem,                 0},
};
constexpr int kItemSlotDraws = 20;

struct ItemRun {
  int kind = kNoItem;
  int count = 0;
};

// Draws what one slot holds in level `level` (the coin run's length is drawn
// only when the slot holds coins).
ItemRun drawItemRun(int level) {
  const int draw = engine::Random::Range(0, kItemSlotDraws);
  for (const ItemSlotRule& rule : kItemSlotRules) {
    if (draw < rule.firstDraw || draw > rule.lastDraw) continue;
    if (rule.kind == kNoItem) return {};
    const int count = rule.count == kCoinRun ? engine::Random::Range(2, 4) : rule.count;
    if (!LevelManagement::itemUnlocked(rule.kind, level)) return {rule.kind, 0};
    return {rule.kind, count};
  }
  return {};
}

// The placement frame of an arc at `a` degrees past its start: the centre
// line at height 0 and the heading of the track there.
struct ArcFrame {
  engine::Vec3 center;
  engine::Quat rotation;
  engine::Vec3 at(engine::Vec3 localOffset) const { return center + rotation * localOffset; }
};

ArcFrame frameAt(const ArcSegment& arc, float a) {
  const float t = arc.startAngle + a;
  return {VectorExtensions::getFlat(arc.ArcToWorld(ArcPoint(t, arc.radius))),
          engine::yaw(arc.flipped ? t : -t)};
}

// Height of the track surface under a world position. The segment carries
// the manager's slope, which serves when no manager is there to ask.
float groundHeightAt(const ArcSegment& arc, engine::Vec3 position) {
  const float slope = TrackManager::instance ? TrackManager::instance->slope : arc.slope;
  return arc.GetDistance(arc.WorldToArc(position).t) * slope;
}

// Puts `obj` at its own x and z and the given height.
void setHeight(engine::GameObject obj, float height) {
  const engine::Vec3 p = obj.transform().position();
  obj.transform().setPosition({p.x, height, p.z});
}

}  // namespace

void ObstacleCreator::onNewArcSegmet(ArcSegment* newSegment) {
  if (!newSegment) return;
  if (!objectPoolObstacle) {
    engine::Log::error(kLogTag, "an arc came before the creator was created; it stays empty");
    return;
  }
  // The lane offsets and the level number must be in place before the first
  // row, whichever component the scene happens to start first.
  prepareForRun();
  placeRow(*newSegment);
  placeItems(*newSegment);
}

void ObstacleCreator::placeRow(const ArcSegment& arc) {
  ObstacleTriples row;
  const ArcFrame frame = frameAt(arc, kRowAngle);
  const int targetLane = engine::Random::Range(0, positionCount);
  int targetKind = 0;

  for (int lane = 0; lane < positionCount; ++lane) {
    // The wall: the pool may hand out a wall of another kind than asked; the
    // wall's own kind is the one that counts from here on.
    const int askedKind = engine::Random::Range(0, Defs::OT_Count);
    const engine::GameObject wall =
        objectPoolObstacle->getObjectFromPool(frame.at(positions[lane]), frame.rotation, askedKind);
    if (wall) {
      groundHeight = groundHeightAt(arc, wall.transform().position());
      setHeight(wall, groundHeight);
    } else {
      engine::Log::warn(kLogTag, "the wall pool supplied no wall; lane " + std::to_string(lane) + " stays open");
    }
    // An empty handle keeps the lane's place, so element i stays lane i.
    row.obstacles.push_back(wall);
    if (lane == targetLane) {
      const Obstacle* obstacle = wall.GetComponent<Obstacle>();
      targetKind = obstacle ? obstacle->mType : askedKind;
      row.targetObstacleRoadPosition = lane;
    }

    // Its border piece, at the same ground height.
    const int borderShape = engine::Random::Range(0, Defs::OT_Count);
    const engine::GameObject border =
        objectPoolBorder->getObjectFromPool(frame.at(borderPositions[lane]), frame.rotation, borderShape);
    if (!border) {
      engine::Log::warn(kLogTag, "the border pool supplied no border; lane " + std::to_string(lane) + " has none");
      continue;
    }
    row.borders.push_back(border);
    setHeight(border, groundHeight + borderHeights[lane]);
  }

  row.targetObstacleType = targetKind;
  row.obsIndex = obstacleCount++;
  row.centerPosition = {frame.center.x, groundHeight, frame.center.z};
  obstacles.push_back(std::move(row));
}

void ObstacleCreator::placeItems(const ArcSegment& arc) {
  int j = itemStartAngle;
  while (j < itemEndAngle) {
    const ItemRun run = drawItemRun(currentLevel);
    const int lane = engine::Random::Range(0, positionCount);  // drawn for every slot
    // A run is placed whole or not at all.
    if (run.count >= 1 && j + run.count < itemEndAngle) {
      const engine::Vec3 laneOffset{positions[lane].x + kItemLaneInset, positions[lane].y, positions[lane].z};
      for (int n = 0; n < run.count; ++n, j += kItemSpacing) {
        const ArcFrame frame = frameAt(arc, static_cast<float>(j));
        const engine::GameObject item =
            objectPoolItem->getObjectFromPool(frame.at(laneOffset), frame.rotation, run.kind);
        if (!item) {
          engine::Log::warn(kLogTag, "the item pool supplied no item of kind " + std::to_string(run.kind));
          continue;
        }
        const float ground = groundHeightAt(arc, item.transform().position());
        setHeight(item, ground + kItemLift);
        items.push_back({run.kind, item, lane, static_cast<float>(j), {frame.center.x, ground, frame.center.z}});
      }
    }
    j += kItemSpacing;
  }
}

int ObstacleCreator::initialize() {
  if (!items.empty()) {
    nearestItem = items.front();
  } else {
    engine::Log::warn(kLogTag, "initialize: no item queued; the nearest item stays empty");
    nearestItem = Item{};
  }
  if (obstacles.empty()) {
    engine::Log::warn(kLogTag, "initialize: no row queued; the first figure is OT_I");
    return Defs::OT_I;
  }
  nearestObstacle = std::move(obstacles.front());
  obstacles.pop_front();
  return nearestObstacle.targetObstacleType;
}

}  // namespace jelly
