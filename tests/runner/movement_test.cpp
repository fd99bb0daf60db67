// The jelly's ride along the track: speeds, the half-second wait, placement
// and heading, lanes across the track, and the hand-over between segments.
#include <cmath>

#include "platform/time.h"
#include "runner/run_fixture.h"
#include "track/arc_point.h"
#include "track/vector_extensions.h"

namespace runtest {
namespace {

using engine::Vec3;

class MovementTest : public RunFixture {};

float angleBetween(engine::Quat a, engine::Quat b) {
  return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

TEST_F(MovementTest, StandsStillForHalfASecondThenRidesAtTheLevelsSpeed) {
  startRun();  // level 1: 5 degrees a second; the first frame has run
  const float start = jelly().currentArc->startAngle;
  int stillFrames = 1;
  while (jelly().distanceTravelled == start && stillFrames < 100) {
    ride(1);
    ++stillFrames;
  }
  // Half a second at 60 frames a second (the sum of 30 frame times may land
  // a rounding step either side of 0.5).
  EXPECT_GE(stillFrames, 30);
  EXPECT_LE(stillFrames, 31);
  const float moving = jelly().distanceTravelled;
  ride(60);
  EXPECT_NEAR(jelly().distanceTravelled - moving, 60 * 0.0833333f, 1e-3f);
  EXPECT_FLOAT_EQ(jelly().Speed, 5);
}

TEST_F(MovementTest, SwipesActDuringTheWait) {
  startRun();
  swipeRightOnce();
  swipe({0, 60});
  EXPECT_EQ(jelly().roadPosition, 1);
  EXPECT_FLOAT_EQ(jelly().distanceTravelled, jelly().currentArc->startAngle);
}

TEST_F(MovementTest, LaneChangeTakesTwelveFramesAtSpeedFive) {
  startRun();
  touchBegin({200, 400});
  touchMove({260, 400});  // the swipe is recognised: the move's first frame
  ASSERT_EQ(jelly().roadPosition, 1);
  EXPECT_FALSE(jelly().onTheRoad());
  ride(10);  // 11 frames of the move
  EXPECT_LT(jelly().roadPositionOffset, 1 - 1e-3f);
  ride(1);   // 12 frames: 12 × 5/60 = 1
  EXPECT_NEAR(jelly().roadPositionOffset, 1, 1e-4f);
  ride(1);
  EXPECT_EQ(jelly().roadPositionOffset, 1);
  EXPECT_TRUE(jelly().onTheRoad());
}

TEST_F(MovementTest, SecondLaneChangeDuringAMoveSnapsOnTheSameProgress) {
  startRun();
  swipeRightOnce();  // three frames into the move to the right
  swipeLeftOnce();
  swipeLeftOnce();   // now heading for the left lane
  ASSERT_EQ(jelly().roadPosition, -1);
  // The move's progress carries on: 12 frames after the first swipe the offset
  // snaps to the left lane, however far it still was.
  ride(12);
  EXPECT_EQ(jelly().roadPositionOffset, -1);
}

TEST_F(MovementTest, JellyFollowsTheCentreLineInItsLaneTurnedToTheHeading) {
  startRun();
  swipeLeftOnce();
  ride(200);
  const jelly::Player& p = jelly();
  ASSERT_EQ(p.roadPositionOffset, -1);
  const jelly::ArcSegment& arc = *p.currentArc;
  const float t = p.distanceTravelled;
  const engine::Quat heading = engine::yaw(arc.flipped ? t : -t);
  EXPECT_LT(angleBetween(p.transform().rotation(), heading), 1e-2f);
  // The left lane's figure origin is 0.7 to the left of the centre line.
  const Vec3 expected = centreAt(t) + heading * Vec3(-0.7f, 0, 0);
  EXPECT_LT(glm::distance(p.transform().position(), expected), 1e-4f);
  EXPECT_NEAR(p.distance, arc.GetDistance(t), 1e-3f);
}

TEST_F(MovementTest, HeadingTurnsAgainstTheParameterOnUnflippedArcsAndWithItOnFlippedOnes) {
  // Different seeds give a first segment of either sense.
  bool seen[2] = {false, false};
  for (uint64_t seed = 1; seed < 40 && !(seen[0] && seen[1]); ++seed) {
    startRun({.seed = seed});
    const bool flipped = jelly().currentArc->flipped;
    if (seen[flipped]) continue;
    seen[flipped] = true;
    while (jelly().distanceTravelled < 10 && !jelly::ObstacleCreator::gameOverFlag) ride(1);
    const float t = jelly().distanceTravelled;
    const float expectedHeading = flipped ? t : -t;
    EXPECT_NEAR(engine::headingOf(jelly().transform().rotation()), expectedHeading, 1e-2f)
        << (flipped ? "flipped" : "unflipped");
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(MovementTest, CameraFollowsTheCentreLineOneFrameBehindInHeading) {
  startRun();
  ride(100);
  const engine::Quat before = jelly().transform().rotation();
  ride(1);
  const jelly::CameraController& rig = *scene.mainCamera.GetComponent<jelly::CameraController>();
  const Vec3 c = centreAt(jelly().distanceTravelled);
  EXPECT_LT(angleBetween(scene.mainCamera.transform().rotation(), before), 1e-3f);
  EXPECT_LT(glm::distance(scene.mainCamera.transform().position(), c + before * rig.PositionOffsets), 1e-4f);
  EXPECT_GT(angleBetween(jelly().transform().rotation(), before), 1e-3f) << "the jelly has turned on";
}

TEST_F(MovementTest, RunningPastTheSegmentsEndContinuesOnTheNextSegment) {
  startRun({.level = 17});
  const engine::Ref<jelly::ArcSegment> first = jelly().currentArc;
  const engine::Ref<jelly::ArcSegment> second = first->nextArc;
  ASSERT_TRUE(second);
  int frame = 0;
  while (jelly().currentArc == first && frame++ < 400) ride(1);
  ASSERT_FALSE(jelly::ObstacleCreator::gameOverFlag);
  EXPECT_EQ(jelly().currentArc, second);
  EXPECT_EQ(track().currentArc, second);
  EXPECT_FLOAT_EQ(jelly().distanceTravelled, second->startAngle) << "the step past the end is dropped";
}

TEST(CameraRig, StandsAtTheOffsetInTheHandedFrame) {
  engine::Engine::reset();
  engine::GameObject cam = engine::CreateObject("Main Camera");
  auto& rig = cam.AddComponent<jelly::CameraController>();
  rig.PositionOffsets = {0, 2, -5};
  rig.setPositionAndRotation({1, -3, 10}, engine::yaw(0));
  EXPECT_LT(glm::distance(cam.transform().position(), Vec3(1, -1, 5)), 1e-5f);
  rig.setPositionAndRotation({0, 0, 0}, engine::yaw(90));
  // Turned a quarter to the right, "behind" lies towards -x.
  EXPECT_LT(glm::distance(cam.transform().position(), Vec3(-5, 2, 0)), 1e-5f);
  EXPECT_NEAR(engine::headingOf(cam.transform().rotation()), 90, 1e-3f);
  engine::Engine::reset();
}

}  // namespace
}  // namespace runtest
