// The engine's input: which phases each frame hands on when events arrive
// faster than frames (a fast mouse, a long frame), and the screen's density.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

// Input and Screen hold static state that outlives a test, so it is reset on both sides. The
// density is put back to 1 by hand because Input::reset leaves it alone.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::reset(); }
  void TearDown() override {
    Input::reset();
    engine::Screen::setDensity(1);
  }

  // The frame's touches as "finger:phase@x", in the order the game sees them.
  static std::vector<std::string> frame() {
    // Injected events wait until beginFrame, which hands on at most one phase per finger. One call
    // of this helper is therefore one game frame.
    Input::beginFrame();
    std::vector<std::string> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
      const engine::Touch t = Input::GetTouch(i);
      static const char* const kNames[] = {"began", "moved", "stationary", "ended", "canceled"};
      // The phase is used as an index into kNames, so the names must stay in the order of the
      // enumerators' values. The position is cut to a whole number, so tests use whole x values.
      seen.push_back(std::to_string(t.fingerId) + ":" + kNames[static_cast<int>(t.phase)] + "@" +
                     std::to_string(static_cast<int>(t.position.x)));
    }
    return seen;
  }
  static void inject(int finger, TouchPhase phase, float x) { Input::injectTouch(finger, phase, {x, 100}); }
};

using Frames = std::vector<std::vector<std::string>>;

TEST_F(InputTest, WaitingMovesOfAFingerMergeIntoTheLatestAndEveryBeganAndEndedIsKept) {
  struct Case {
    const char* what;
    std::vector<std::pair<TouchPhase, float>> arrived;  // all within one frame, finger 0
    Frames expected;                                    // the frames that follow
  };
  const TouchPhase B = TouchPhase::Began, M = TouchPhase::Moved, E = TouchPhase::Ended;
  // In the first case ten events become three phases: began at 10, the eight moves from 11 to 18
  // merged into one at 18, then the release. The empty fourth frame shows that the finger is gone.
  // A finger still down with nothing new, as in the last case, reads as stationary.
  const Case cases[] = {
      {"a whole swipe at once",
       {{B, 10}, {M, 11}, {M, 12}, {M, 13}, {M, 14}, {M, 15}, {M, 16}, {M, 17}, {M, 18}, {E, 18}},
       {{"0:began@10"}, {"0:moved@18"}, {"0:ended@18"}, {}}},
      {"two taps and a swipe",
       {{B, 1}, {E, 1}, {B, 2}, {E, 2}, {B, 3}, {M, 4}, {M, 5}, {E, 5}},
       {{"0:began@1"}, {"0:ended@1"}, {"0:began@2"}, {"0:ended@2"}, {"0:began@3"}, {"0:moved@5"}, {"0:ended@5"}}},
      {"moves on either side of a release stay apart",
       {{B, 1}, {M, 2}, {M, 3}, {E, 3}, {B, 4}, {M, 5}, {M, 6}},
       {{"0:began@1"}, {"0:moved@3"}, {"0:ended@3"}, {"0:began@4"}, {"0:moved@6"}, {"0:stationary@6"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input::reset();
    for (const auto& [phase, x] : c.arrived) inject(0, phase, x);
    Frames seen;
    for (size_t i = 0; i < c.expected.size(); ++i) seen.push_back(frame());
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(InputTest, AFastMouseIsReadWhereItIsNowInEveryFrame) {
  for (int eventsPerFrame : {1, 8, 16}) {
    SCOPED_TRACE(std::to_string(eventsPerFrame) + " moves a frame");
    Input::reset();
    inject(0, TouchPhase::Began, 0);
    // The press takes a frame of its own. Without this call the first frame of the loop would read
    // began@0 and the moves would lag behind.
    frame();
    float x = 0;
    for (int f = 0; f < 60; ++f) {
      for (int e = 0; e < eventsPerFrame; ++e) inject(0, TouchPhase::Moved, ++x);
      // With 8 moves a frame, the first frame must read 8 and the second 16, the newest position
      // each time.
      ASSERT_EQ(frame(), std::vector<std::string>{"0:moved@" + std::to_string(static_cast<int>(x))}) << "frame " << f;
    }
    EXPECT_EQ(Input::waitingTouchPhases(), 0u) << "nothing is left over for later frames";
  }
}

// Finger 5's moves to 51 and 52 merge although finger 2's release arrived between them, because
// merging looks at one finger at a time. Finger 2 is gone by the third frame.
TEST_F(InputTest, EachFingerHandsOnOnePhaseAFrameInTheOrderTheyArrived) {
  inject(5, TouchPhase::Began, 50);
  inject(2, TouchPhase::Began, 20);
  inject(5, TouchPhase::Moved, 51);
  inject(2, TouchPhase::Ended, 20);
  inject(5, TouchPhase::Moved, 52);
  EXPECT_EQ(frame(), (std::vector<std::string>{"5:began@50", "2:began@20"}));
  EXPECT_EQ(frame(), (std::vector<std::string>{"5:moved@52", "2:ended@20"}));
  EXPECT_EQ(frame(), (std::vector<std::string>{"5:stationary@52"}));
}

// Unlike touch phases, a press and a release of one key within a frame are both reported in that
// frame, and the press is forgotten in the next.
TEST_F(InputTest, KeysOfTheFrameAreAllReadAtOnce) {
  Input::injectKey("left", true);
  Input::injectKey("p", true);
  Input::injectKey("left", false);
  frame();
  EXPECT_TRUE(Input::GetKeyDown("left"));
  EXPECT_TRUE(Input::GetKeyDown("p"));
  EXPECT_TRUE(Input::GetKeyUp("left"));
  frame();
  EXPECT_FALSE(Input::GetKeyDown("left"));
}

TEST_F(InputTest, DensityIsOneUnlessSetAndOnlyPositiveFiniteValuesHold) {
  EXPECT_FLOAT_EQ(engine::Screen::density(), 1);
  engine::Screen::setDensity(2.625f);
  EXPECT_FLOAT_EQ(engine::Screen::density(), 2.625f);
  Input::reset();
  EXPECT_FLOAT_EQ(engine::Screen::density(), 2.625f) << "the backend's value outlives an engine reset";
  // Zero comes straight after 2.625, so it shows that a bad value brings back 1 and does not keep
  // the previous density.
  for (float bad : {0.0f, -3.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    engine::Screen::setDensity(bad);
    EXPECT_FLOAT_EQ(engine::Screen::density(), 1) << bad;
  }
}

}  // namespace
