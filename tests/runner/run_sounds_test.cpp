// The run's sounds as the player hears them: the soundtrack with the music on,
// the hit at every judged row and the point for every collected item with the
// sound on, each from the scene's own sources; and the feedback of steering, a
// sound and a light tick of the phone for each lane change and each turn.
#include <algorithm>
#include <string>

#include "platform/audio.h"
#include "platform/haptics.h"
#include "screens/action_feedback.h"
#include "runner/run_fixture.h"

namespace runtest {
namespace {

using Kind = jelly::ObjectTypeDefinitions::ItemType;

int timesPlayed(const std::string& clip) {
  const auto& calls = engine::headlessAudioCalls();
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& c) {
    return c.what == "play" && c.clip == clip;
  }));
}

class RunSoundsTest : public RunFixture {};

TEST_F(RunSoundsTest, TheSoundtrackTheHitAndThePointFollowTheSettings) {
  const struct {
    bool music, sound;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound);
    engine::clearHeadlessAudioCalls();
    startRun({.level = 3, .music = c.music, .sound = c.sound});
    EXPECT_EQ(timesPlayed("soundtrack"), c.music ? 1 : 0);

    ASSERT_GT(rideToNextRow(), 0);
    EXPECT_EQ(timesPlayed("hit"), c.sound ? 1 : 0) << "one judged row";

    placeItemAhead(Kind::IT_Coin, jellyLane(), 1);
    const int coins = creator().coinValue;
    for (int i = 0; i < 120 && creator().coinValue == coins; ++i) ride(1);
    ASSERT_EQ(creator().coinValue, coins + 1);
    EXPECT_EQ(timesPlayed("point"), c.sound ? 1 : 0) << "one collected coin";
  }
}

// Swipes, taps and keys alike: every lane change and every turn sounds and
// ticks once, with the sound effects on; a swipe that changes nothing (towards
// the side the jelly is on) is silent; with the sound effects off, nothing.
TEST_F(RunSoundsTest, EveryLaneChangeAndTurnSoundsAndTicksWithTheSoundEffects) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(testing::Message() << "sound " << sound);
    std::vector<int> ticks;
    engine::Haptics::setMotor([&](int milliseconds) { ticks.push_back(milliseconds); });
    engine::clearHeadlessAudioCalls();
    startRun({.level = 3, .sound = sound});
    swipeRightOnce();                     // a lane
    swipeRightOnce();                     // already at the right: nothing
    tap(0.75f * 540, 300);                // a turn
    swipe({0, -60});                      // a turn
    engine::Input::injectKey("left", true);  // a lane
    frames(1);
    const int expected = sound ? 2 : 0;
    EXPECT_EQ(timesPlayed(jelly::kLaneClip), expected);
    EXPECT_EQ(timesPlayed(jelly::kTurnClip), expected);
    EXPECT_EQ(ticks, std::vector<int>(sound ? 4 : 0, jelly::kActionTickMilliseconds));
    engine::Haptics::setMotor({});
  }
}

}  // namespace
}  // namespace runtest
