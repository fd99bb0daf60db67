// The arc filler, driven by the real track manager in a headless run scene:
// every arc laid gets one row of three walls with three borders near its end
// and items before it, queued in track order.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "obstacles/test_scene.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using jelly::ArcSegment;
using jelly::ObstacleCreator;
using jelly::TrackManager;
using Defs = jelly::ObjectTypeDefinitions;

// Degrees past the start of an arc at which its row stands. Expected row positions are computed
// from it, and it is the limit that items must stay before.
constexpr float kRowAngle = 29.9f;

// Heading of the track at `a` degrees past the arc's start.
Quat headingOn(const ArcSegment& arc, float a) {
  // The heading changes sign with the turn direction: at a total angle of 40 degrees it is yaw 40
  // on a flipped arc and yaw -40 on an unflipped one.
  const float t = arc.startAngle + a;
  return engine::yaw(arc.flipped ? t : -t);
}
// The height is zeroed because it comes from the track distance instead; groundOn supplies it.
Vec3 centreOn(const ArcSegment& arc, float a) {
  const Vec3 p = arc.ArcToWorld(jelly::ArcPoint(arc.startAngle + a, arc.radius));
  return {p.x, 0, p.z};
}
// The track climbs evenly, so height is distance along the track times slope. It reads the track
// manager's instance and so works only once a scene is running.
float groundOn(const ArcSegment& arc, float a) {
  return arc.GetDistance(arc.startAngle + a) * TrackManager::instance->slope;
}
bool sameRotation(Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }
// Heights are left out because walls, borders and items each stand at their own offset from the
// ground, checked separately.
bool sameHorizontally(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  return glm::distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z)) < tolerance;
}

// Tests call startRun first, then lay more arcs and read back what the creator queued. The other
// helpers depend on the scene and track manager that startRun sets up.
class ArcFillerTest : public jellytest::FigureTest {
 protected:
  // The game scene at `level`, started: its run manager has laid the first
  // stretch of track.
  void startRun(int level) {
    // The level is set before the scene loads, so that it is in place when the scene's components
    // start. The frame that follows runs their start, which lays the first arcs; only then can
    // these be counted.
    jellytest::setCurrentLevel(level);
    loadScene([this] { scene = jellytest::buildRunScene(t); });
    frames(1);
    arcsLaidAtStart = TrackManager::instance->track.size();
  }
  // Every row laid, in track order: the jelly's start took the first as the nearest.
  std::vector<jelly::ObstacleTriples> rowsLaid() {
    // The nearest row has left the queue, so it is put back in front to make row n match arc n.
    // This holds as long as no more than one row has been taken.
    std::vector<jelly::ObstacleTriples> rows;
    if (!creator().nearestObstacle.obstacles.empty()) rows.push_back(creator().nearestObstacle);
    rows.insert(rows.end(), creator().obstacles.begin(), creator().obstacles.end());
    return rows;
  }
  // The count is a total that includes the arcs laid at the start, and nothing happens if it is
  // already reached. No frame runs in between, so the jelly does not move on and take further
  // rows.
  void layArcsUpTo(size_t count) {
    while (TrackManager::instance->track.size() < count) TrackManager::instance->AddArc();
  }
  // Looked up on each call, so it follows the current scene when a test starts several runs.
  ObstacleCreator& creator() { return *scene.creator.GetComponent<ObstacleCreator>(); }
  const ArcSegment& arc(size_t n) { return *TrackManager::instance->track.at(n); }
  // The arc an item lies on, from its track distance (its ground height).
  size_t arcOfItem(const ObstacleCreator::Item& item) {
    // Undoes groundOn: height over slope gives the distance, and distance over arc length gives
    // the index. With arcs 30 long, an item at distance 75 gives 2.5, so arc 2. This needs a slope
    // other than zero and arcs all as long as the first.
    const float distance = item.centerPosition.y / TrackManager::instance->slope;
    return static_cast<size_t>(distance / arc(0).totalDistance);
  }

  // The queued items of one arc split into runs: consecutive items 2 degrees
  // apart in one lane; a run is always followed by an empty slot.
  struct Run {
    // The length counts items, not degrees: a run of 3 from 7 has items at 7, 9 and 11.
    int kind, lane, firstAngle, length;
  };
  std::vector<std::vector<Run>> runsByArc() {
    // One list per arc laid, left empty where an arc has no items, so the outer index is the arc
    // number.
    std::vector<std::vector<Run>> runs(TrackManager::instance->track.size());
    int lastArc = -1;
    for (const ObstacleCreator::Item& item : creator().items) {
      const int onArc = static_cast<int>(arcOfItem(item));
      // Rounded to a whole degree so that the run test below can compare angles exactly.
      const int angle = static_cast<int>(std::lround(item.angle));
      std::vector<Run>& here = runs.at(onArc);
      // The next item must be exactly where the run would go on: after two items from 5, that is
      // 9. One at 11, or one in another lane or of another kind, opens a new run.
      const bool continues = onArc == lastArc && !here.empty() &&
                             here.back().firstAngle + 2 * here.back().length == angle &&
                             here.back().lane == item.roadPosition && here.back().kind == item.type;
      if (continues) {
        ++here.back().length;
      } else {
        here.push_back({item.type, item.roadPosition, angle, 1});
      }
      lastArc = onArc;
    }
    return runs;
  }

  jellytest::RunScene scene;
  size_t arcsLaidAtStart = 0;  // their items have turned through the first frame
};

// --- rows ---------------------------------------------------------------------------

TEST_F(ArcFillerTest, EveryArcGetsOneRowOfThreeWallsAndThreeBordersInTheOrderLaid) {
  startRun(1);
  layArcsUpTo(200);
  const ObstacleCreator& c = creator();
  const std::vector<jelly::ObstacleTriples> rows = rowsLaid();
  ASSERT_EQ(rows.size(), 200u);
  EXPECT_EQ(c.obstacleCount, 200);
  // The handles are ordered by id index, through a plain comparison function given to the set.
  // Walls and borders share the one set, so an object used as both would be caught too.
  std::set<GameObject, bool (*)(const GameObject&, const GameObject&)> distinct(
      [](const GameObject& a, const GameObject& b) { return a.id().index < b.id().index; });
  for (size_t n = 0; n < rows.size(); ++n) {
    SCOPED_TRACE("row " + std::to_string(n));
    const jelly::ObstacleTriples& row = rows[n];
    // Indices start at 0 and have no gaps, so the last of 200 rows is 199 while obstacleCount is
    // 200.
    EXPECT_EQ(row.obsIndex, static_cast<int>(n));
    ASSERT_EQ(row.obstacles.size(), 3u);
    ASSERT_EQ(row.borders.size(), 3u);
    EXPECT_TRUE(row.itemEffects.empty());
    EXPECT_TRUE(row.floatingTexts.empty());
    for (GameObject obj : row.obstacles) {
      EXPECT_TRUE(obj.activeSelf());
      EXPECT_TRUE(distinct.insert(obj).second) << "no wall stands in two rows";
    }
    for (GameObject obj : row.borders) {
      EXPECT_TRUE(obj.activeSelf());
      EXPECT_TRUE(distinct.insert(obj).second) << "no border stands in two rows";
    }
  }
}

TEST_F(ArcFillerTest, TheRowStandsAcrossTheTrackAt29Point9DegreesOnTheGround) {
  startRun(1);
  layArcsUpTo(40);
  const ObstacleCreator& c = creator();
  // The heading's sign depends on the direction of the turn, so a track that only ever turned one
  // way would leave half of the placement unchecked.
  bool sawFlipped = false, sawUnflipped = false;
  const std::vector<jelly::ObstacleTriples> rows = rowsLaid();
  for (size_t n = 0; n < rows.size(); ++n) {
    SCOPED_TRACE("row " + std::to_string(n));
    const ArcSegment& a = arc(n);
    (a.flipped ? sawFlipped : sawUnflipped) = true;
    const jelly::ObstacleTriples& row = rows[n];
    const Quat heading = headingOn(a, kRowAngle);
    const Vec3 centre = centreOn(a, kRowAngle);
    const float ground = groundOn(a, kRowAngle);
    EXPECT_TRUE(sameHorizontally(row.centerPosition, centre));
    EXPECT_NEAR(row.centerPosition.y, ground, 1e-3);
    for (int lane = 0; lane < 3; ++lane) {
      const engine::Transform wall = row.obstacles[lane].transform();
      // The lane offset is given in the track's own frame, so it is turned by the heading first
      // and then added to the centre.
      EXPECT_TRUE(sameHorizontally(wall.position(), centre + heading * c.positions[lane])) << "lane " << lane;
      EXPECT_NEAR(wall.position().y, ground, 1e-3);
      EXPECT_TRUE(sameRotation(wall.rotation(), heading)) << "turned to the track's heading";
      const engine::Transform border = row.borders[lane].transform();
      EXPECT_TRUE(sameHorizontally(border.position(), centre + heading * jelly::kSceneBorderPositions[lane]));
      EXPECT_NEAR(border.position().y, ground + jelly::kSceneBorderHeights[lane], 1e-3);
      EXPECT_TRUE(sameRotation(border.rotation(), heading));
    }
  }
  EXPECT_TRUE(sawFlipped && sawUnflipped) << "both turn directions were laid";
}

TEST_F(ArcFillerTest, TheTargetKindIsTheKindOfTheWallStandingInTheTargetLane) {
  startRun(1);
  layArcsUpTo(200);  // far more walls than the pool holds: most are new walls of a drawn kind
  std::set<int> targetLanes;
  for (const jelly::ObstacleTriples& row : rowsLaid()) {
    // These stop the test on a bad lane, because the value indexes the row's walls just below.
    ASSERT_GE(row.targetObstacleRoadPosition, 0);
    ASSERT_LE(row.targetObstacleRoadPosition, 2);
    targetLanes.insert(row.targetObstacleRoadPosition);
    const auto* wall = row.obstacles[row.targetObstacleRoadPosition].GetComponent<jelly::Obstacle>();
    EXPECT_EQ(row.targetObstacleType, wall->mType) << "row " << row.obsIndex;
  }
  EXPECT_EQ(targetLanes.size(), 3u);
}

TEST_F(ArcFillerTest, TheTargetFollowsTheWallHandedOutNotTheKindAskedFor) {
  startRun(1);
  // Every stack of the wall pool holds only walls of kind OT_C, whatever its key.
  ObstacleCreator& c = creator();
  // The template's kind is changed before the copies are made, so every wall filed is OT_C even
  // under keys of other kinds. A target taken from the key asked for would then differ from the
  // wall that stands there.
  c.objectPoolObstacle->objectPool.clear();
  t.wall.GetComponent<jelly::Obstacle>()->mType = Defs::OT_C;
  for (int key = 0; key < Defs::OT_Count; ++key)
    for (int i = 0; i < 6; ++i) c.objectPoolObstacle->putObjectToPool(engine::Instantiate(t.wall), key);
  // Rows queued earlier were filled from the old pool, so only the five added after this point are
  // checked.
  const size_t before = c.obstacles.size();
  layArcsUpTo(TrackManager::instance->track.size() + 5);
  ASSERT_EQ(c.obstacles.size(), before + 5);
  for (size_t n = before; n < c.obstacles.size(); ++n) EXPECT_EQ(c.obstacles[n].targetObstacleType, Defs::OT_C);
}

// --- items --------------------------------------------------------------------------

TEST_F(ArcFillerTest, ItemsLieInTrackOrderBeforeTheirArcsRowBesideTheirLane) {
  startRun(45);
  layArcsUpTo(60);
  const ObstacleCreator& c = creator();
  ASSERT_FALSE(c.items.empty());
  // Starts below any real distance, so the first item passes even at distance 0. Distances run on
  // from arc to arc, which lets one value check the order over the whole track.
  float lastDistance = -1;
  for (const ObstacleCreator::Item& item : c.items) {
    const size_t n = arcOfItem(item);
    const ArcSegment& a = arc(n);
    SCOPED_TRACE("item at " + std::to_string(item.angle) + " on arc " + std::to_string(n));
    const float distance = a.GetDistance(a.startAngle + item.angle);
    EXPECT_GT(distance, lastDistance) << "in track order";
    lastDistance = distance;
    EXPECT_LT(distance, a.GetDistance(a.startAngle + kRowAngle)) << "before the row of its arc";

    const Quat heading = headingOn(a, item.angle);
    const Vec3 centre = centreOn(a, item.angle);
    const float ground = groundOn(a, item.angle);
    EXPECT_TRUE(sameHorizontally(item.centerPosition, centre));
    EXPECT_NEAR(item.centerPosition.y, ground, 1e-3);
    // Items sit 0.2 to the side of their lane in the track's own frame, so a lane at x = 0 has its
    // items at 0.2. Only x is taken from the lane position.
    const Vec3 laneOffset{c.positions[item.roadPosition].x + 0.2f, 0, 0};
    const engine::Transform placed = item.instance.transform();
    EXPECT_TRUE(sameHorizontally(placed.position(), centre + heading * laneOffset));
    EXPECT_NEAR(placed.position().y, ground + 0.1f, 1e-3);
    // Items laid at the start have already turned during the first frame, so the heading can be
    // compared only on arcs added afterwards.
    if (n >= arcsLaidAtStart) {
      EXPECT_TRUE(sameRotation(placed.rotation(), heading));
    }
    EXPECT_TRUE(item.instance.activeSelf());
    EXPECT_EQ(item.instance.transform().childCount(), jellytest::cellCount(Defs::shared().ItemDefList[item.type]))
        << "the item shows the picture of its kind";
  }
}

TEST_F(ArcFillerTest, RunsArePlacedWholeOrNotAtAllWithinTheItemStretch) {
  startRun(45);
  layArcsUpTo(200);
  const ObstacleCreator& c = creator();
  std::set<int> coinRunLengths;
  for (const std::vector<Run>& runs : runsByArc()) {
    for (const Run& run : runs) {
      SCOPED_TRACE("run of kind " + std::to_string(run.kind) + " at " + std::to_string(run.firstAngle));
      EXPECT_EQ(run.firstAngle % 2, 1) << "slots start at odd degrees";
      EXPECT_GE(run.firstAngle, c.itemStartAngle);
      EXPECT_LT(run.firstAngle + run.length, c.itemEndAngle) << "the whole run fits the stretch";
      if (run.kind == Defs::IT_Coin) {
        coinRunLengths.insert(run.length);
      } else {
        EXPECT_EQ(run.length, 1) << "special items come one at a time";
      }
    }
  }
  // Both lengths must occur and no other. Two coin runs laid end to end in one lane would be
  // counted as one longer run, so this also shows that a gap follows each run.
  EXPECT_EQ(coinRunLengths, (std::set<int>{2, 3}));
}

TEST_F(ArcFillerTest, OnlyKindsUnlockedAtTheLevelAppear) {
  struct Case {
    int level;
    std::set<int> kinds;
  };
  const Case cases[] = {
      {1, {Defs::IT_Coin}},
      {20, {Defs::IT_Coin, Defs::IT_Heart, Defs::IT_SpeedDown, Defs::IT_SpeedUp, Defs::IT_FiveCoinPlus}},
      {45, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Each case loads a new scene, so the items of an earlier level are not counted in this one.
    startRun(c.level);
    layArcsUpTo(c.level == 20 ? 80 : 200);
    EXPECT_EQ(creator().currentLevel, c.level);
    std::set<int> seen;
    for (const ObstacleCreator::Item& item : creator().items) seen.insert(item.type);
    // The sets must be equal: a locked kind that appears fails, and so does an unlocked kind that
    // never does. That is why many arcs are laid.
    EXPECT_EQ(seen, c.kinds);
  }
}

TEST_F(ArcFillerTest, BeforeAnyUnlockOnlyCoinRunsOfTwoOrThreeAppear) {
  startRun(1);
  layArcsUpTo(200);
  size_t runs = 0;
  for (const std::vector<Run>& onArc : runsByArc())
    for (const Run& run : onArc) {
      ++runs;
      EXPECT_EQ(run.kind, Defs::IT_Coin);
      EXPECT_TRUE(run.length == 2 || run.length == 3) << "a run of " << run.length;
    }
  // Without this the test would pass with no items at all, as the checks in the loop would never
  // run.
  EXPECT_GT(runs, 100u);
}

TEST_F(ArcFillerTest, AnEmptyItemStretchGetsNoItems) {
  // One stretch has no width and the other ends before it starts; both count as empty.
  for (const auto& [start, end] : {std::pair{25, 25}, std::pair{30, 25}}) {
    SCOPED_TRACE("from " + std::to_string(start) + " to " + std::to_string(end));
    // startRun cannot be used here, because the angles must be changed between building the scene
    // and the first frame, which already lays arcs. Level 45 unlocks all the kinds, so a lack of
    // items can't come from the level.
    jellytest::setCurrentLevel(45);
    // The bounds are copied into new captures because C++17 does not let a lambda capture
    // structured bindings directly.
    loadScene([this, start = start, end = end] {
      scene = jellytest::buildRunScene(t);
      auto* c = scene.creator.GetComponent<ObstacleCreator>();
      c->itemStartAngle = start;
      c->itemEndAngle = end;
    });
    frames(1);
    layArcsUpTo(30);
    EXPECT_TRUE(creator().items.empty());
    EXPECT_EQ(rowsLaid().size(), 30u) << "the rows are laid all the same";
  }
}

}  // namespace
