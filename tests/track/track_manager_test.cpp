// Laying the track: the first stretch, how each segment continues the last,
// the reach test, the current segment, recycling and reuse, and the single
// instance rule.
#include "platform/random.h"
#include "track_test_support.h"

using namespace tracktest;
using engine::Vec3;
using jelly::ArcSegment;
using jelly::TrackManager;

namespace {

class TrackManagerTest : public TrackSceneTest {
 protected:
  void SetUp() override {
    TrackSceneTest::SetUp();
    // A fixed seed makes the random turns the same on each run, so a failure can be repeated. It
    // comes after the base SetUp and before the test body builds a scene.
    engine::Random::seed(11);
  }
};

TEST_F(TrackManagerTest, FirstStretchReachesFortyUnitsBeyondTheJelly) {
  // The second and third jelly stand away from the origin, yet the track must still start at (0,
  // 0, 0). The third is also 30 up, which must not count towards the reach.
  const Vec3 jellyPositions[] = {{0, 0, 0}, {6, 0, 4}, {0, 30, -25}};
  for (const Vec3 jelly : jellyPositions) {
    buildScene(jelly, false);
    manager().InitializeTrack();
    const std::string where = "jelly at " + std::to_string(jelly.x) + ", " + std::to_string(jelly.z);
    ASSERT_GE(laidCount(), 1) << where;
    // Together these two bounds fix where laying stops: the end of the track is at least 40 away,
    // while the last segment's own start is still nearer than 40, so one segment fewer would not
    // have reached.
    EXPECT_GE(horizontalDistance(manager().nextArcPos, jelly), TrackManager::kLayAheadDistance) << where;
    EXPECT_LT(horizontalDistance(manager().furthestArc->origin(), jelly), TrackManager::kLayAheadDistance)
        << where << ": no segment beyond the one that reached";
    EXPECT_EQ(manager().currentArc, manager().track.front()) << where;

    const ArcSegment& first = *manager().track.front();
    EXPECT_EQ(first.origin(), Vec3(0, 0, 0)) << where;
    EXPECT_EQ(first.startAngle, 0) << where;
    EXPECT_EQ(first.distanceOffset, 0) << where;
    EXPECT_EQ(first.uvOffset, 0) << where;
    EXPECT_EQ(first.arcDivisions, 10) << where;
  }
}

TEST_F(TrackManagerTest, EachSegmentContinuesTheLastInPlaceDistanceHeightAndTexture) {
  buildScene({0, 0, 0}, false);
  // AddArc is called directly from here on, without frames, so the jelly's distance plays no part
  // in how many segments are laid.
  manager().InitializeTrack();
  while (laidCount() < 12) manager().AddArc();

  engine::GameObject holder = engine::Find("Track");
  ASSERT_TRUE(holder);
  const ArcSegment* previous = nullptr;
  for (int n = 0; n < 12; ++n) {
    const ArcSegment& arc = *manager().track[n];
    // The tolerance grows with n because each offset is a running float sum: 1e-4 for the first
    // segment, 1.2e-3 for the twelfth at about 115.19.
    EXPECT_NEAR(arc.distanceOffset, n * kSegmentLength, 1e-4 * (n + 1)) << "segment " << n;
    EXPECT_NEAR(arc.origin().y, -n * kSegmentDrop, 1e-4 * (n + 1)) << "segment " << n;
    const float uv = n * 0.08726646f;
    EXPECT_NEAR(arc.uvOffset, uv - std::floor(uv), 1e-5) << "segment " << n;
    EXPECT_TRUE(arc.gameObject().activeInHierarchy()) << "segment " << n;
    EXPECT_EQ(arc.transform().parent().gameObject(), holder) << "segment " << n;
    if (previous) {
      EXPECT_EQ(previous->nextArc.get(), &arc) << "segment " << n;
      EXPECT_EQ(arc.origin(), previous->endPos) << "segment " << n;
      // Headings are compared, not raw angles, because a flipped arc's parameter runs the other
      // way: after an unflipped arc ending at t = 30 (heading -30), a flipped one must start at t
      // = -30, or that plus whole turns.
      EXPECT_NEAR(angleDifference(headingAt(arc, arc.startAngle),
                                  headingAt(*previous, previous->startAngle + previous->angle)), 0, 1e-3)
          << "segment " << n;
    }
    previous = &arc;
  }
  EXPECT_FALSE(previous->nextArc);
  EXPECT_EQ(manager().furthestArc.get(), previous);
  EXPECT_NEAR(manager().furthestDistance, 12 * kSegmentLength, 1e-3);
  // The texture offset first wraps here: segment 11 starts at about 0.960, and the twelfth step
  // brings it to 1.0472, kept as 0.0472.
  EXPECT_NEAR(manager().nextArcUVOffset, 12 * 0.08726646f - 1, 1e-5);
  EXPECT_NEAR(manager().nextArcUVOffset, 0.0472f, 1e-4);
}

TEST_F(TrackManagerTest, ReachTestIsHorizontalAndLaysAtMostOneSegmentAFrame) {
  struct Case {
    float horizontal;   // jelly's distance from the end of the track, along x
    float height;       // jelly above the end of the track
    int laid;           // segments laid in the next frame
  };
  // The horizontal distances 39 and 40.5 lie either side of the 40 unit reach. The heights of 500
  // would change the result if the test measured in three dimensions.
  const Case cases[] = {
      // horizontal  height   laid
      {  39,           0,     1},
      {  39,         500,     1},   // far above, still within reach
      {  39,        -500,     1},
      {  40.5f,        0,     0},
      {  40.5f,     -500,     0},
      {   0,           0,     1},   // at the very end: still only one
  };
  for (const Case& c : cases) {
    // Each case gets a fresh scene, so segments laid and moves made by one case don't count in the
    // next.
    buildScene({0, 0, 0}, false);
    manager().InitializeTrack();
    frames(1);
    const int before = laidCount();
    player.transform().setPosition(manager().nextArcPos + Vec3(c.horizontal, c.height, 0));
    frames(1);
    EXPECT_EQ(laidCount() - before, c.laid) << "horizontal " << c.horizontal << " height " << c.height;
  }
}

TEST_F(TrackManagerTest, IncrementArcMovesToTheSegmentLaidAfterTheCurrentOne) {
  buildScene({0, 0, 0}, false);
  manager().InitializeTrack();
  // At least one segment exists already, so three more guarantee that indices 1 to 3 used below
  // are valid. Laying moves the end of the track but must leave currentArc alone.
  layWithFrames(laidCount() + 3);  // more segments laid while the jelly rides the first
  ASSERT_EQ(manager().currentArc, manager().track[0]);
  for (int n = 1; n < 4; ++n) {
    manager().IncrementArc();
    EXPECT_EQ(manager().currentArc, manager().track[n]) << "after " << n << " crossings";
  }
}

TEST_F(TrackManagerTest, SegmentsExactlyTwoBehindStayAndFurtherOnesAreRecycledAndReused) {
  buildScene({0, 0, 0}, true);
  frames(1);  // the run manager lays the first stretch
  jelly::GameManager& run = *jelly::GameManager::instance;
  const int laid = laidCount();
  ArcSegment& first = *manager().track[0];
  ArcSegment& second = *manager().track[1];
  // Read before recycling, which sets the segment's distanceOffset back to 0.
  const float endOfFirst = first.distanceOffset + first.totalDistance;
  manager().IncrementArc();  // the jelly is on the second segment: the first may go

  run.UpdateScore(endOfFirst + TrackManager::kRecycleMargin);
  frames(1);
  EXPECT_TRUE(first.gameObject().activeSelf()) << "exactly two behind is not yet behind";

  // The limit itself is kept and only going past it recycles, so a hundredth of a unit more is
  // enough. The second segment ends about 10.47 further on and stays.
  run.UpdateScore(endOfFirst + TrackManager::kRecycleMargin + 0.01f);
  frames(1);
  EXPECT_FALSE(first.gameObject().activeSelf());
  EXPECT_FALSE(first.transform().parent()) << "detached from the track";
  EXPECT_EQ(first.distanceOffset, 0);
  EXPECT_EQ(first.origin(), Vec3(0, 0, 0));
  EXPECT_FALSE(first.nextArc);
  EXPECT_TRUE(second.gameObject().activeSelf());
  // A recycled segment remains in the track list, so laidCount counts segments made, not those in
  // use.
  EXPECT_EQ(laidCount(), laid);

  // The next segment laid is the recycled one, at the end of the track.
  const float endOfTrack = manager().furthestDistance;
  // Taken before the frame, since furthestArc moves on to the reused segment and the link from the
  // old end could no longer be checked.
  ArcSegment* last = manager().furthestArc.get();
  const Vec3 startOfNext = manager().nextArcPos;
  player.transform().setPosition(startOfNext);
  frames(1);
  EXPECT_EQ(laidCount(), laid) << "no new copy while a recycled segment waits";
  EXPECT_EQ(manager().furthestArc.get(), &first);
  EXPECT_EQ(last->nextArc.get(), &first);
  EXPECT_TRUE(first.gameObject().activeInHierarchy());
  EXPECT_EQ(first.transform().parent().gameObject(), engine::Find("Track"));
  EXPECT_NEAR(first.distanceOffset, endOfTrack, 1e-4);
  EXPECT_EQ(first.origin(), startOfNext);
  // After a reuse, list order is no longer riding order: index 0 now holds the furthest segment.
  // Code that walks the track must follow nextArc.
  EXPECT_EQ(manager().track[0].get(), &first) << "a reused segment keeps its place in the list";
}

TEST_F(TrackManagerTest, ASecondManagerRemovesItselfAndAReloadedSceneClaimsAnew) {
  buildScene({0, 0, 0}, false, 2);
  // This reference tests false once its manager is destroyed, so it can tell below whether the
  // first manager survived the duplicate and, later, the reload.
  const engine::Ref<TrackManager> first = TrackManager::instance;
  ASSERT_TRUE(first);
  frames(1);
  int managers = 0;
  for (engine::GameObject root : engine::GetRootGameObjects())
    if (root.GetComponent<TrackManager>()) ++managers;
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(TrackManager::instance, first);
  EXPECT_TRUE(first);

  buildScene({0, 0, 0}, false);
  EXPECT_FALSE(first) << "the old scene's manager is gone";
  ASSERT_TRUE(TrackManager::instance);
  EXPECT_NE(TrackManager::instance, first);
  // The new manager must hold the new scene's player, not the one that went with the old scene.
  EXPECT_EQ(TrackManager::instance->player, engine::Find("Player"));
}

}  // namespace
