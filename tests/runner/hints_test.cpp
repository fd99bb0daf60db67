// The swipe hints of level 1: which icon the jelly chooses for the nearest
// row, the blink, and when hints stay hidden.
#include <algorithm>

#include "runner/run_fixture.h"

namespace runtest {
namespace {

class HintsTest : public RunFixture {
 protected:
  // Shows figure position `index` of family `family` (as a swipe would).
  void showFigure(int family, int index) {
    jelly().mType = family;
    jelly().mTypeIndex = index;
    jelly().drawType();
  }
};

struct HintCase {
  const char* what;
  int roadPosition;         // the jelly's lane: -1 left, 0 middle, 1 right
  int family, index;        // the jelly's figure
  int right, middle, left;  // the nearest row's wall kinds by lane index
  const char* hint;         // the icon's name, or "" for none
};

TEST_F(HintsTest, ChoosesTheNearestFittingLaneThenTheTurn) {
  const HintCase cases[] = {
      // what                                   lane fam idx  right mid left  hint
      {"own family in the left lane",             0,  2,  0,  14,   0,   4,  "swipeLeft"},
      {"two at equal distance: lower index",      0,  2,  0,   3,   0,   5,  "swipeRight"},
      {"in the lane, already fitting",            0,  2,  0,   0,   2,   0,  ""},
      {"in the lane, first half of the cycle",    0,  2,  1,   0,   2,   0,  "swipeDown"},
      {"in the lane, second half of the cycle",   0,  2,  2,   0,   2,   0,  "swipeUp"},
      {"cycle of two, position 1",                0,  0,  1,  18,   0,  18,  "swipeUp"},
      {"nothing fits: lane 0 is the target",      1,  2,  0,  18,  14,   0,  "swipeDown"},
      {"nothing fits, from the middle lane",      0,  2,  0,  18,  14,   0,  "swipeRight"},
  };
  startRun();
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.what);
    while (jelly().roadPosition < c.roadPosition) swipeRightOnce();
    while (jelly().roadPosition > c.roadPosition) swipeLeftOnce();
    showFigure(c.family, c.index);
    setNearestRowKinds(c.right, c.middle, c.left);
    frames(1);
    const engine::GameObject chosen = jelly().activeTrainer;
    EXPECT_EQ(chosen ? chosen.name() : std::string(), c.hint);
  }
}

TEST_F(HintsTest, FollowingTheTurningHintReachesTheFittingFigureTheShorterWay) {
  startRun();
  for (int family : {2, 14, 10, 0}) {
    const auto cycle = jelly().objectDefs.ConvertableTypes[family];
    const int length = static_cast<int>(cycle.size());
    for (int start = 0; start < length; ++start) {
      for (int target = 0; target < length; ++target) {
        SCOPED_TRACE(testing::Message() << "family " << family << ", from " << start << " to " << target);
        showFigure(family, start);
        const int kind = cycle[target];
        setNearestRowKinds(kind, kind, kind);  // the jelly's own lane fits
        // As a player would: swipe the way the hint points until none shows.
        int turns = 0;
        for (; turns <= length; ++turns) {
          frames(1);
          const engine::GameObject hint = jelly().activeTrainer;
          if (!hint) break;
          ASSERT_TRUE(hint == scene.swipeUp || hint == scene.swipeDown) << hint.name();
          jelly().switchType(hint == scene.swipeUp ? 1 : -1);
          jelly().drawType();
        }
        EXPECT_EQ(jelly().shownFigure(), kind);
        const int forward = (target - start + length) % length;
        EXPECT_EQ(turns, std::min(forward, (length - forward) % length)) << "the hints take the shorter way";
      }
    }
  }
}

TEST_F(HintsTest, HintBlinksHalfASecondOnHalfASecondOff) {
  startRun();
  showFigure(2, 0);
  setNearestRowKinds(14, 0, 4);  // the left lane fits
  int shownFrames = 0, hiddenFrames = 0;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    (scene.swipeLeft.activeSelf() ? shownFrames : hiddenFrames) += 1;
  }
  EXPECT_NEAR(shownFrames, 60, 3);
  EXPECT_NEAR(hiddenFrames, 60, 3);
}

// The hint shows the gesture of the device in hand: a swipe on a touch
// screen, the arrow key with a keyboard, the d-pad with a gamepad.
TEST_F(HintsTest, TheHintShowsTheDeviceLastUsed) {
  startRun();
  showFigure(2, 0);
  setNearestRowKinds(14, 0, 4);  // the left lane fits
  auto iconShown = [this] {
    for (int i = 0; i < 60 && !scene.swipeLeft.activeSelf(); ++i) frames(1);
    return scene.swipeLeft.GetComponent<engine::RawImage>()->texture.name;
  };
  engine::Input::assumeDevice(engine::InputDevice::Touch);
  EXPECT_EQ(iconShown(), "swipe_left");
  engine::Input::injectKey("p", true);  // pauses; a key nonetheless
  frames(1);
  engine::Input::injectKey("p", true);  // and resumes
  frames(1);
  EXPECT_EQ(iconShown(), "key_left");
  engine::Input::injectKey("pad_start", true);
  frames(1);
  engine::Input::injectKey("pad_start", true);
  frames(1);
  EXPECT_EQ(iconShown(), "dpad_left");
  engine::Input::assumeDevice(engine::InputDevice::Touch);
}

TEST_F(HintsTest, NoHintsOutsideLevelOne) {
  for (const RunStart start : {RunStart{.level = 2}, RunStart{.level = 1, .endless = true}}) {
    startRun(start);
    showFigure(2, 0);
    setNearestRowKinds(14, 0, 4);
    frames(30);
    EXPECT_FALSE(jelly().activeTrainer);
    EXPECT_FALSE(scene.swipeLeft.activeSelf());
  }
}

TEST_F(HintsTest, ProtectedJellyGetsNoHintButTheChoiceGoesOn) {
  startRun();
  showFigure(2, 0);
  setNearestRowKinds(14, 0, 4);
  jelly().Immortal = true;  // as a heart leaves it
  frames(40);
  EXPECT_EQ(jelly().activeTrainer, scene.swipeLeft);
  EXPECT_FALSE(scene.swipeLeft.activeSelf());
}

TEST_F(HintsTest, CrashSwitchesTheHintsOffForTheRestOfTheRun) {
  startRun();
  showFigure(2, 0);
  setNearestRowKinds(14, 0, 4);
  frames(1);
  ASSERT_TRUE(scene.swipeLeft.activeSelf());
  creator().onHitObstacle(-1, 1, false, true);  // no wall has kind -1
  EXPECT_FALSE(jelly().trainerEnabled);
  EXPECT_FALSE(scene.swipeLeft.activeSelf());
  frames(60);
  for (engine::GameObject icon : {scene.swipeLeft, scene.swipeRight, scene.swipeUp, scene.swipeDown})
    EXPECT_FALSE(icon.activeSelf());
}

}  // namespace
}  // namespace runtest
