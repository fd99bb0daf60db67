// Frames that are not the usual sixtieth of a second: a long frame that
// carries the jelly past several items or up to a row, and a frame of no
// time at all (a pause) at the moment the jelly moves onto the next segment.
#include <cmath>

#include "platform/time.h"
#include "runner/run_fixture.h"
#include "track/arc_point.h"
#include "track/arc_segment.h"
#include "track/vector_extensions.h"

namespace runtest {
namespace {

using Kind = jelly::ObjectTypeDefinitions::ItemType;

constexpr float kLongFrame = 1.0f / 3;  // the engine caps every step at this
constexpr float kUnitsPerDegree = 20 * 0.017453292f;

class LongFrameTest : public RunFixture {
 protected:
  // Rides through the stand-still at the start, so the next frame moves the jelly.
  void startRiding(const RunStart& start = {}) {
    startRun(start);
    ride(40);
  }
  // The track distance the jelly covers in one frame of `step` seconds.
  float unitsPerFrame(float step) { return jelly().Speed * step * kUnitsPerDegree; }
};

TEST_F(LongFrameTest, EveryItemALongFramePassesIsTakenOrMissedInTrackOrder) {
  struct Case {
    const char* what;
    int laneShift;       // 0: the items lie in the jelly's lane
    int coinsGained;
    size_t missedAdded;
  };
  const Case cases[] = {
      {"in the jelly's lane", 0, 3, 0},
      {"in another lane", 1, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startRiding();
    const int lane = (jellyLane() + c.laneShift) % 3;
    // Three coins 0.4 degrees apart, all within the 1.67 degrees of one long
    // frame at speed 5; placed from the furthest, each goes to the front.
    for (float ahead : {1.4f, 1.0f, 0.6f}) placeItemAhead(Kind::IT_Coin, lane, ahead);
    const jelly::ObstacleCreator::Item after = creator().items[3];  // the first item the arc filler laid
    const int coins = creator().coinValue;
    const size_t missed = creator().deleteItemList.size();

    frames(1, kLongFrame);

    EXPECT_EQ(creator().coinValue - coins, c.coinsGained);
    EXPECT_EQ(creator().deleteItemList.size() - missed, c.missedAdded);
    ASSERT_FALSE(creator().items.empty());
    EXPECT_EQ(creator().items.front().instance, after.instance) << "the queue goes on with the arc's own items";
    // And the arc's own items are still reached, one after the other.
    const size_t queued = creator().items.size();
    ride(6 * 60);
    EXPECT_LT(creator().items.size(), queued) << "items are reached again after the long frame";
    TearDown();
    SetUp();
  }
}

TEST_F(LongFrameTest, ARowIsJudgedWhenTheJellyReachesItWhateverTheFrameLength) {
  for (float step : {1.0f / 60, 1.0f / 30, 0.1f, kLongFrame}) {
    SCOPED_TRACE(testing::Message() << "frames of " << step << " s");
    startRiding({.level = 4});  // speed 8
    const jelly::ArcSegment& arc = *jelly().currentArc;
    // The first row stands 29.9 degrees into the first arc.
    const float rowDistance = arc.distanceOffset + 29.9f * kUnitsPerDegree;
    float before = jelly().distance;
    int judged = creator().obstacleHitCount;
    for (int i = 0; i < 600 && creator().obstacleHitCount == judged; ++i) {
      before = jelly().distance;
      makeNearestRowPassable();
      frames(1, step);
    }
    ASSERT_EQ(creator().obstacleHitCount, judged + 1) << "the row was never judged";
    // In the frame of the judgement the jelly has come within one frame's
    // travel of the row, and not before it.
    const float at = before + unitsPerFrame(step);
    EXPECT_LE(rowDistance - at, unitsPerFrame(step) + 1e-3f) << "judged too early";
    EXPECT_GE(rowDistance - before, -1e-3f) << "the row was already behind the jelly a frame before";
    TearDown();
    SetUp();
  }
}

// At the very start of some segments the round trip from the parameter to
// the world and back lands a hair before the start; a pause in the frame of
// the hand-over shows the jelly exactly there.
TEST_F(LongFrameTest, APauseInTheFrameOfTheHandOverKeepsTheTrackUnderTheJelly) {
  startRiding({.level = 10, .seed = 14});
  int landedBefore = 0;
  for (int handOvers = 0; handOvers < 40 && landedBefore < 2; ++handOvers) {
    SCOPED_TRACE(testing::Message() << "hand-over " << handOvers);
    const jelly::ArcSegment* before = jelly().currentArc.get();
    for (int i = 0; i < 1200 && jelly().currentArc.get() == before; ++i) ride(1);
    ASSERT_NE(jelly().currentArc.get(), before) << "the jelly never reached the next segment";
    const jelly::ArcSegment& arc = *jelly().currentArc;
    const engine::Vec3 start =
        jelly::VectorExtensions::getFlat(arc.ArcToWorld(jelly::ArcPoint(arc.startAngle, arc.radius)));
    const float roundTrip = arc.WorldToArc(start).t - arc.startAngle;
    if (roundTrip < 0 && roundTrip > -1) ++landedBefore;

    engine::Time::setTimeScale(0);
    ride(3);
    EXPECT_NEAR(jelly().distance, arc.distanceOffset, 1e-2f);
    EXPECT_LT(gameManager().maxDistance, arc.distanceOffset + arc.totalDistance);
    for (const jelly::ArcSegment* s = &arc; s; s = s->nextArc.get())
      ASSERT_TRUE(s->gameObject().activeSelf()) << "a segment at or ahead of the jelly was recycled";
    engine::Time::setTimeScale(1);
  }
  EXPECT_GT(landedBefore, 0) << "no hand-over showed the case; choose another seed";
}

TEST_F(LongFrameTest, TheTrackKeepsTheJellysSegmentAndThoseAheadWhateverDistanceIsReported) {
  startRiding();
  gameManager().UpdateScore(1e6f);
  ride(2);
  ASSERT_TRUE(jelly().currentArc);
  int ahead = 0;
  for (const jelly::ArcSegment* s = jelly().currentArc.get(); s; s = s->nextArc.get(), ++ahead)
    EXPECT_TRUE(s->gameObject().activeSelf());
  EXPECT_GE(ahead * track().track.front()->totalDistance, jelly::TrackManager::kLayAheadDistance);
  // The jelly rides on to its next segment.
  const jelly::ArcSegment* before = jelly().currentArc.get();
  for (int i = 0; i < 1200 && jelly().currentArc.get() == before; ++i) ride(1);
  EXPECT_NE(jelly().currentArc.get(), before);
}

}  // namespace
}  // namespace runtest
