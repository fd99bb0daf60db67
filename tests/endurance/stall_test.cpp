// Long frame steps in the middle of a run, as when the machine stalls or the
// game comes back from the background: the engine caps the raw step at 1/3 s,
// and after any stall the jelly is still on the track and the game plays on.
// The real scenes, played by the autopilot through the ordinary input.
#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "endurance/autopilot_game.h"
#include "game_data/saved_keys.h"
#include "obstacles/obstacle_creator.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "runner/player.h"
#include "scenes/game_state.h"
#include "scenes/scene_registry.h"
#include "screens/pause.h"
#include "track/arc_segment.h"
#include "track/track_manager.h"

namespace {

using jelly::ObstacleCreator;
using jelly::Player;

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerSecond = 60;

// What a run looks like at one moment, to compare runs with each other.
struct RunState {
  float distance = 0;
  int rowsJudged = 0;
  int coins = 0;
  int roadPosition = 0;
  bool operator==(const RunState&) const = default;
};

void PrintTo(const RunState& s, std::ostream* os) {
  *os << "{distance " << s.distance << ", rows " << s.rowsJudged << ", coins " << s.coins << ", lane "
      << s.roadPosition << "}";
}

class StallTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    game_.open(11, endless(), [this] {
      if (endless()) return;
      // A level past the table, at the top speed, whose coin target the
      // minute after the stall cannot reach: the run goes on throughout.
      jelly::SavedKeys::setLevel(200);
      jelly::SavedKeys::setLastLevel(199);
      jelly::SavedKeys::setLastSpeed(11.5f);
      jelly::SavedKeys::setLastCoinCount(500);
    });
  }
  void TearDown() override { game_.close(); }

  bool endless() const { return GetParam(); }

  void frame(float rawStep = kFrame) { game_.frame(rawStep); }
  void play(int frames) {
    for (int i = 0; i < frames; ++i) frame();
  }

  Player* jelly() { return endurancetest::AutopilotGame::jelly(); }

  // From the menu into a run, then `seconds` of riding.
  void rideInto(int seconds) {
    for (int i = 0; i < 60 * kFramesPerSecond && !inRun(); ++i) frame();
    ASSERT_TRUE(inRun()) << "the autopilot never started a run";
    play(seconds * kFramesPerSecond);
  }
  bool inRun() {
    return engine::SceneManager::activeSceneName() == jelly::kGameScene && jelly() && jelly()->currentArc;
  }

  // Waits (a few seconds at most) for a lane change under way, the moment a
  // long step moves the jelly furthest sideways.
  void waitForLaneChange() {
    for (int i = 0; i < 10 * kFramesPerSecond; ++i) {
      if (jelly()->roadPositionOffset != static_cast<float>(jelly()->roadPosition)) return;
      frame();
    }
  }

  // The jelly stands within its lane band on its segment or the next.
  void expectOnTrack(const std::string& when) {
    Player* p = jelly();
    ASSERT_NE(p, nullptr) << when;
    const jelly::ArcSegment* arc = p->currentArc.get();
    ASSERT_NE(arc, nullptr) << when << ": the jelly lost its segment";
    const engine::Vec3 at = p->transform().position();
    const jelly::ArcSegment* next = arc->nextArc.get();
    EXPECT_TRUE(arc->ContainsPoint(at, 0.05f) || (next && next->ContainsPoint(at, 0.05f)))
        << when << ": the jelly left the track";
    EXPECT_GE(p->roadPosition, -1) << when;
    EXPECT_LE(p->roadPosition, 1) << when;
    EXPECT_LE(std::abs(p->roadPositionOffset), 1.0f) << when;
  }

  RunState state() {
    const ObstacleCreator& creator = *ObstacleCreator::instance;
    return {jelly()->distance, creator.obstacleHitCount, creator.coinValue, jelly()->roadPosition};
  }

  // A run with one frame of `stallSeconds` after 20 seconds of riding;
  // returns the state a minute after the stall.
  RunState runWithStall(float stallSeconds) {
    rideInto(20);
    waitForLaneChange();
    frame(stallSeconds);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), engine::Time::kMaxStep);
    expectOnTrack("right after the stall");
    const int rowsBefore = ObstacleCreator::instance->obstacleHitCount;
    for (int second = 0; second < 60; ++second) {
      play(kFramesPerSecond);
      if (!inRun()) break;
      expectOnTrack("second " + std::to_string(second) + " after the stall");
    }
    EXPECT_TRUE(inRun()) << "the run ended after the stall";
    EXPECT_FALSE(ObstacleCreator::gameOverFlag) << "the jelly crashed after the stall";
    if (!inRun()) return {};
    EXPECT_GE(ObstacleCreator::instance->obstacleHitCount - rowsBefore, 10) << "the jelly stopped passing walls";
    return state();
  }

  endurancetest::AutopilotGame game_;
};

TEST_P(StallTest, AnyLongStepIsOneThirdOfASecondAndTheRunGoesOn) {
  // Every stall is capped to the same step, so all of them lead to the same run.
  std::optional<RunState> first;
  for (float stall : {0.5f, 2.0f, 30.0f}) {
    SCOPED_TRACE("stall of " + std::to_string(stall) + " s");
    TearDown();
    SetUp();
    const RunState after = runWithStall(stall);
    if (!first) first = after;
    EXPECT_EQ(after, *first);
  }
}

TEST_P(StallTest, AStallMovesTheJellyOnByAtMostOneCappedStep) {
  rideInto(20);
  waitForLaneChange();
  const float before = jelly()->distance;
  const float speed = jelly()->Speed;
  frame(30.0f);
  // Speed is in degrees per second; one degree is 0.349 units on the radius of 20.
  const float capped = speed * engine::Time::kMaxStep * 0.3490659f;
  EXPECT_GT(jelly()->distance, before);
  EXPECT_LE(jelly()->distance - before, capped * 1.05f);
  expectOnTrack("after a 30 s step");
}

// A stall every few seconds, each a capped step that carries the jelly past
// two or three items at the top speed: every item is still reached, so the
// coins keep coming and the queue of items ahead stays as long as the track.
TEST_P(StallTest, StallsEveryFiveSecondsKeepTheCoinsComingAndTheItemQueueBounded) {
  rideInto(5);
  constexpr int kWindowSeconds = 20, kWindows = 4;
  constexpr size_t kMostItemsAhead = 80;  // 40 units of track hold about five arcs of items
  const ObstacleCreator* counted = nullptr;
  int lastCoins = 0;
  for (int window = 0; window < kWindows; ++window) {
    int gained = 0;
    for (int second = 0; second < kWindowSeconds; ++second) {
      if (second % 5 == 0) frame(engine::Time::kMaxStep);
      for (int i = 0; i < kFramesPerSecond; ++i) {
        frame();
        const ObstacleCreator* creator = ObstacleCreator::instance.get();
        if (!creator) continue;
        if (creator != counted) {
          counted = creator;  // a new run after a crash counts from its own start
          lastCoins = creator->coinValue;
        }
        gained += std::max(0, creator->coinValue - lastCoins);
        lastCoins = creator->coinValue;
        ASSERT_LE(creator->items.size(), kMostItemsAhead) << "window " << window << ", second " << second;
        ASSERT_LE(creator->deleteItemList.size(), 11u);
      }
    }
    EXPECT_GT(gained, 0) << "no coin in window " << window;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, StallTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Endless" : "Levels"; });

}  // namespace
