// The run's sounds as the player hears them: the soundtrack with the music on,
// the hit at every judged row and the point for every collected item with the
// sound on, each from the scene's own sources.
#include <algorithm>
#include <string>

#include "platform/audio.h"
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

}  // namespace
}  // namespace runtest
