// A gamepad steering a real run, through scripted pad lines: the stick and the
// d-pad change lane and turn the figure one step per push, Start pauses and
// resumes, the east button (back) resumes only.
#include <string>

#include "app/input_script.h"
#include "runner/run_fixture.h"
#include "screens/pause.h"

namespace runtest {
namespace {

class GamepadSteeringTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    startRun();
  }

  // Plays `script` (frame numbers from 0 = the next frame) to its end.
  void play(const std::string& script, int frameCount) {
    std::vector<jelly::ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(jelly::parseInputScript(script, events, error)) << error;
    jelly::InputScriptPlayer player(std::move(events));
    for (int f = 0; f < frameCount; ++f) {
      player.feed(f);
      frames(1);
    }
  }
  int cycleLength() { return static_cast<int>(jelly().objectDefs.ConvertableTypes[jelly().mType].size()); }
};

TEST_F(GamepadSteeringTest, AStickHeldOverChangesOneLaneAndTheDpadTurnsTheFigure) {
  play("0 pad stick 1 0\n", 10);
  EXPECT_EQ(jelly().roadPosition, 1) << "one push, one lane, however long it is held";
  play("0 pad stick 0 0\n1 pad stick -0.8 0.1\n2 pad stick 0 0\n3 pad stick -0.9 0\n", 6);
  EXPECT_EQ(jelly().roadPosition, -1) << "two pushes left";

  const int before = jelly().mTypeIndex;
  play("0 pad press up\n1 pad release up\n", 3);
  EXPECT_EQ(jelly().mTypeIndex, (before + 1) % cycleLength());
  play("0 pad press down\n1 pad release down\n", 3);
  EXPECT_EQ(jelly().mTypeIndex, before);
}

TEST_F(GamepadSteeringTest, StartPausesAndResumesAndAPausedPadDoesNotSteer) {
  play("0 pad press start\n1 pad release start\n", 2);
  ASSERT_TRUE(jelly::Pause::isPaused);
  play("0 pad stick 1 0\n1 pad stick 0 0\n", 3);
  EXPECT_EQ(jelly().roadPosition, 0) << "a paused run does not steer";
  play("0 pad press start\n1 pad release start\n", 2);
  EXPECT_FALSE(jelly::Pause::isPaused);
  play("0 pad stick 1 0\n1 pad stick 0 0\n", 3);
  EXPECT_EQ(jelly().roadPosition, 1);
}

// The east button is a pad's back: it leaves the pause layer, but a running
// run is not paused by it (a player pressing it in the heat of a run goes on).
TEST_F(GamepadSteeringTest, TheEastButtonResumesAPausedRunAndNeverPausesARunningOne) {
  play("0 pad press east\n1 pad release east\n", 2);
  EXPECT_FALSE(jelly::Pause::isPaused) << "a running run paused by the back button";
  play("0 pad press start\n1 pad release start\n", 2);
  ASSERT_TRUE(jelly::Pause::isPaused);
  play("0 pad press east\n1 pad release east\n", 2);
  EXPECT_FALSE(jelly::Pause::isPaused) << "the back button left the run paused";
  play("0 pad press east\n1 pad release east\n", 2);
  EXPECT_FALSE(jelly::Pause::isPaused) << "a second press paused it again";
}

}  // namespace
}  // namespace runtest
