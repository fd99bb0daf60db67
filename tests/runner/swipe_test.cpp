// Touches becoming swipes and taps, and what they do to the lane and figure,
// driven through real frames with scripted touches.
#include "runner/run_fixture.h"

namespace runtest {
namespace {

using engine::Vec2;

class SwipeTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    startRun();
  }
};

struct MoveCase {
  Vec2 moved;  // finger position minus start position
  float h, v;  // the frame's swipe values
};

// Past a slop of 8 pixels from the touch's start (at density 1), one axis
// must lead the other by more than 2.
TEST_F(SwipeTest, MovementPastTheSlopBecomesASwipeOnceOneAxisLeadsByMoreThanTwoPixels) {
  const MoveCase cases[] = {
      // moved          h   v
      {{30, 29},        0,  0},  // differ by 1: undecided
      {{30, 28},        0,  0},  // differ by 2: still undecided
      {{30, 27},        1,  0},
      {{-5, -40},       0, -1},
      {{-40, 5},       -1,  0},
      {{3, 40},         0,  1},
      {{7, 0},          0,  0},  // leads by 7, but within the slop: still a tap
      {{0, -8},         0,  0},  // on the slop
      {{5, 6},          0,  0},  // 7.8 from the start
      {{9, 0},          1,  0},  // past it
      {{0, -9},         0, -1},
  };
  const Vec2 start{200, 400};
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "moved " << c.moved.x << "," << c.moved.y);
    touchBegin(start);
    touchMove(start + c.moved);
    EXPECT_EQ(jelly().h, c.h);
    EXPECT_EQ(jelly().v, c.v);
    touchEnd(start + c.moved);
  }
}

TEST_F(SwipeTest, UndecidedMovementWaitsForLaterMovementOfTheSameTouch) {
  const Vec2 start{200, 400};
  touchBegin(start);
  touchMove(start + Vec2(30, 29));
  EXPECT_EQ(jelly().h, 0);
  touchMove(start + Vec2(40, 29));
  EXPECT_EQ(jelly().h, 1);
  EXPECT_EQ(jelly().roadPosition, 1);
}

TEST_F(SwipeTest, TapTurnsForwardOnTheRightHalfAndBackOnTheLeft) {
  struct TapCase {
    float xFraction;
    float v;
  };
  const TapCase cases[] = {{0.75f, 1}, {0.5f, -1}, {0.25f, -1}, {0.51f, 1}};
  for (const TapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "tap at " << c.xFraction << " of the width");
    touchBegin({c.xFraction * 540, 300});
    EXPECT_EQ(jelly().v, 0) << "nothing while the finger is down";
    touchEnd({c.xFraction * 540, 300});
    EXPECT_EQ(jelly().v, c.v);
    EXPECT_EQ(jelly().h, 0);
  }
}

TEST_F(SwipeTest, OneTouchGivesOneAction) {
  const Vec2 start{200, 400};
  touchBegin(start);
  touchMove(start + Vec2(40, 0));
  EXPECT_EQ(jelly().h, 1);
  touchMove(start + Vec2(80, 0));
  EXPECT_EQ(jelly().h, 0) << "further movement of the same finger";
  touchMove(start + Vec2(80, 90));
  EXPECT_EQ(jelly().v, 0);
  touchEnd(start + Vec2(80, 90));
  EXPECT_EQ(jelly().v, 0) << "its release is not a tap";
  EXPECT_EQ(jelly().roadPosition, 1);
}

TEST_F(SwipeTest, SwipeUpTurnsTheFigureForwardAndRedrawsIt) {
  const int family = jelly().mType;
  const auto& cycle = jelly().objectDefs.ConvertableTypes[family];
  swipe({0, 60});
  EXPECT_EQ(jelly().mTypeIndex, cycle.size() > 1 ? 1 : 0);
  int cells = 0;
  for (int cell : jelly().objectDefs.TypeDefList[jelly().shownFigure()]) cells += cell;
  EXPECT_EQ(static_cast<int>(jelly().cubeList.size()), cells);
}

TEST_F(SwipeTest, TwoSwipesTheSameWayEndInTheOuterLane) {
  swipeRightOnce();
  swipeRightOnce();
  EXPECT_EQ(jelly().roadPosition, 1) << "the second swipe right is ignored";
  swipeLeftOnce();
  swipeLeftOnce();
  swipeLeftOnce();
  EXPECT_EQ(jelly().roadPosition, -1);
  EXPECT_EQ(jelly().horizontalMoveSign, -1);
}

TEST_F(SwipeTest, ReversedSteeringMovesTheOtherWay) {
  jelly().reverseValue = -1;  // as a reverse item leaves it
  swipeRightOnce();
  EXPECT_EQ(jelly().roadPosition, -1);
  swipeLeftOnce();
  EXPECT_EQ(jelly().roadPosition, 0);
}

TEST_F(SwipeTest, KeysSteerAsSwipesDo) {
  engine::Input::injectKey("right", true);
  frames(1);
  EXPECT_EQ(jelly().roadPosition, 1);
  engine::Input::injectKey("a", true);
  frames(1);
  EXPECT_EQ(jelly().roadPosition, 0);
  const int before = jelly().mTypeIndex;
  engine::Input::injectKey("up", true);
  frames(1);
  const int cycle = static_cast<int>(jelly().objectDefs.ConvertableTypes[jelly().mType].size());
  EXPECT_EQ(jelly().mTypeIndex, (before + 1) % cycle);
}

// On a screen of `density` pixels per density-independent pixel.
class DensitySwipeTest : public SwipeTest {
 protected:
  void TearDown() override {
    engine::Screen::setDensity(1);
    SwipeTest::TearDown();
  }
};

TEST_F(DensitySwipeTest, ADriftingTapStaysATapAndAShortSwipeChangesLaneAtAnyDensity) {
  struct Drift {
    Vec2 dp;  // how far the fingertip drifts before it lifts, in density-independent pixels
  };
  const Drift drifts[] = {{{2, 0}}, {{0, -2}}, {{-2, 1}}, {{1.5f, 1.5f}}, {{3, 0}}, {{-7, 0}}, {{0, 7.5f}},
                          {{5.5f, -5.5f}}};
  for (float density : {1.0f, 2.0f, 3.0f, 2.625f}) {
    engine::Screen::setDensity(density);
    for (const Drift& d : drifts) {
      SCOPED_TRACE(testing::Message() << "density " << density << ", drift " << d.dp.x << "," << d.dp.y);
      const int lane = jelly().roadPosition, turn = jelly().mTypeIndex, length = static_cast<int>(
                                                                  jelly().objectDefs.ConvertableTypes[jelly().mType].size());
      const Vec2 start{405, 300};  // the right half: a tap turns forward
      touchBegin(start);
      touchMove(start + d.dp * density);
      EXPECT_EQ(jelly().h, 0);
      touchEnd(start + d.dp * density);
      EXPECT_EQ(jelly().v, 1) << "the tap turns the figure";
      EXPECT_EQ(jelly().roadPosition, lane);
      EXPECT_EQ(jelly().mTypeIndex, (turn + 1) % length);
    }
    // A 10 dp swipe to the right over three frames, then back to the left.
    SCOPED_TRACE(testing::Message() << "density " << density << ", 10 dp swipes");
    for (float direction : {1.0f, -1.0f}) {
      const int lane = jelly().roadPosition;
      const Vec2 start{270, 300};
      touchBegin(start);
      touchMove(start + Vec2(direction * 5 * density, 1));
      touchMove(start + Vec2(direction * 10 * density, 1));
      touchEnd(start + Vec2(direction * 10 * density, 1));
      EXPECT_EQ(jelly().roadPosition, lane + static_cast<int>(direction));
    }
  }
}

// switchType through a whole cycle, both ways.
TEST(SwitchType, WrapsAroundTheCycle) {
  struct Case {
    int family, index;
    float input;
    int expected;
  };
  const Case cases[] = {
      // family index input expected
      {2,      3,     1,    0},   // cycle of four, up past the end
      {2,      0,    -1,    3},   // down past the start
      {2,      1,     1,    2},
      {0,      1,     1,    0},   // cycle of two
      {0,      0,    -1,    1},
      {18,     0,     1,    0},   // the block never changes
      {18,     0,    -1,    0},
  };
  for (const Case& c : cases) {
    jelly::Player p;
    p.mType = c.family;
    p.mTypeIndex = c.index;
    p.switchType(c.input);
    EXPECT_EQ(p.mTypeIndex, c.expected) << "family " << c.family << " index " << c.index << " input " << c.input;
  }
}

}  // namespace
}  // namespace runtest
