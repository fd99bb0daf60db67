// Long rides on the real track manager in a headless scene: an endless ride
// keeps the track bounded, and a thousand random turns keep the centre line
// continuous and the slope exact.
#include <algorithm>

#include "platform/random.h"
#include "track_test_support.h"

using namespace tracktest;
using engine::Vec3;
using jelly::ArcSegment;
using jelly::TrackManager;

namespace {

class TrackRideTest : public TrackSceneTest {};

// Rides the jelly's object along the centre line to track distance `distance`,
// crossing into the next segments as the jelly does, and reports the distance.
void rideTo(TrackManager& track, engine::GameObject jelly, float distance) {
  while (distance > track.currentArc->distanceOffset + track.currentArc->totalDistance) track.IncrementArc();
  const ArcSegment& arc = *track.currentArc;
  const float t = arc.startAngle + (distance - arc.distanceOffset) / arc.totalDistance * arc.angle;
  Vec3 position = jelly::VectorExtensions::getFlat(arc.ArcToWorld({t, arc.radius}));
  position.y = track.slope * distance;
  jelly.transform().setPosition(position);
  jelly::GameManager::instance->UpdateScore(distance);
}

TEST_F(TrackRideTest, EndlessRideRecyclesBehindAndKeepsTheTrackBounded) {
  engine::Random::seed(3);
  buildScene({0, 0, 0}, true);
  frames(1);
  // Everything but the segments: the jelly, the managers, the holder, the template.
  const size_t otherObjects = engine::liveObjectCount() - laidCount();
  float distance = 0;
  int mostActive = 0;
  for (int frame = 1; frame <= 600; ++frame) {
    distance += 0.6f;
    rideTo(manager(), player, distance);
    frames(1);
    ASSERT_TRUE(manager().currentArc) << "frame " << frame;
    int active = 0;
    for (const auto& ref : manager().track) {
      if (!ref->gameObject().activeSelf()) continue;
      ++active;
      ASSERT_GE(ref->distanceOffset + ref->totalDistance, distance - TrackManager::kRecycleMargin)
          << "frame " << frame << ": a segment behind the jelly is still laid";
    }
    mostActive = std::max(mostActive, active);
    // A new copy is made only when no recycled segment is free.
    ASSERT_EQ(laidCount(), mostActive) << "frame " << frame;
  }
  // The track holds the stretch ahead and a few segments more where same-way
  // turns curl it back within reach; never the whole ride.
  EXPECT_LE(laidCount(), 12);
  ASSERT_GT(distance / kSegmentLength, 30) << "the ride went over many segments";
  EXPECT_EQ(engine::liveObjectCount(), otherObjects + laidCount()) << "segments are reused, not remade";

  // The chain from the current segment to the end is complete and laid; every
  // other segment is behind the jelly and recycled.
  int inChain = 0;
  for (const ArcSegment* arc = manager().currentArc.get(); arc; arc = arc->nextArc.get()) {
    EXPECT_TRUE(arc->gameObject().activeInHierarchy());
    ++inChain;
    if (!arc->nextArc) {
      EXPECT_EQ(arc, manager().furthestArc.get());
    }
  }
  int recycled = 0;
  for (const auto& ref : manager().track) {
    if (ref->gameObject().activeSelf()) continue;
    ++recycled;
    EXPECT_FALSE(ref->nextArc);
  }
  EXPECT_EQ(inChain + recycled, laidCount());
  EXPECT_GE(horizontalDistance(manager().nextArcPos, player.transform().position()),
            TrackManager::kLayAheadDistance - kSegmentLength);
}

TEST_F(TrackRideTest, AThousandRandomTurnsKeepTheCentreLineContinuousAndTheSlopeExact) {
  engine::Random::seed(2024);
  buildScene({0, 0, 0}, false);
  manager().InitializeTrack();
  layWithFrames(1000);
  ASSERT_EQ(laidCount(), 1000);

  int flips = 0;
  for (int n = 0; n < 1000; ++n) {
    const ArcSegment& arc = *manager().track[n];
    flips += arc.flipped;
    const float expectedDrop = n * kSegmentDrop;
    EXPECT_NEAR(-arc.origin().y, expectedDrop, 1e-4 * expectedDrop + 1e-6) << "segment " << n;
    EXPECT_NEAR(arc.distanceOffset, n * kSegmentLength, 1e-4 * n * kSegmentLength + 1e-6) << "segment " << n;
    if (n == 0) continue;
    const ArcSegment& before = *manager().track[n - 1];
    ASSERT_EQ(before.nextArc.get(), &arc) << "segment " << n;
    const float endHeading = headingAt(before, before.startAngle + before.angle);
    const float startHeading = headingAt(arc, arc.startAngle);
    EXPECT_NEAR(angleDifference(endHeading, startHeading), 0, 1e-3) << "joint " << n;
    // The drawn centre lines meet: the first half degree of this segment
    // leaves in the heading the previous one arrived with.
    const float firstChord = chordHeading(arc, arc.startAngle, 0.5f);
    EXPECT_NEAR(angleDifference(firstChord, startHeading + (arc.flipped ? 0.25f : -0.25f)), 0, 0.05)
        << "joint " << n;
    EXPECT_NEAR(horizontalDistance(arc.ArcToWorld({arc.startAngle, arc.radius}), before.endPos), 0, 1e-3)
        << "joint " << n;
  }
  EXPECT_GT(flips, 400);
  EXPECT_LT(flips, 600);
}

}  // namespace
