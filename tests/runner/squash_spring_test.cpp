// The figure's squash and stretch spring on its own: the same motion under
// any frame schedule, the volume kept, settled within its time, bounded
// however it is kicked.
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "runner/squash_spring.h"

namespace {

using jelly::SquashSpring;

// The step takes the frame's number, counted from 0, so a schedule can vary its frames without
// keeping state of its own.
struct Schedule {
  const char* name;
  std::function<float(int)> step;  // seconds of frame n
};

// The stalls fall on frames 1, 5, 9 and so on, after one ordinary frame; the uneven schedule
// cycles from 1/90 up to 5/90 of a second.
const Schedule kSchedules[] = {
    {"60 Hz", [](int) { return 1.0f / 60; }},
    {"30 Hz phone", [](int) { return 1.0f / 30; }},
    {"144 Hz", [](int) { return 1.0f / 144; }},
    {"stalls of a third of a second", [](int n) { return n % 4 == 1 ? 1.0f / 3 : 1.0f / 60; }},
    {"uneven frames", [](int n) { return (1 + n % 5) / 90.0f; }},
    {"one long frame", [](int) { return 1.0f; }},
};

// The spring's state `seconds` after `kick`, stepped a thousandth at a time.
engine::Vec3 referenceAt(void (SquashSpring::*kick)(), double seconds) {
  // A fresh spring replays the motion from the kick on each call, so no error carries over from
  // one comparison to the next.
  SquashSpring spring;
  (spring.*kick)();
  // Whole milliseconds first, then the remainder in one shorter step: 1/60 s becomes 16 steps of
  // 0.001 s and a last one of about 0.00067 s, so the reference ends at the asked time.
  const int steps = static_cast<int>(std::floor(seconds * 1000));
  for (int i = 0; i < steps; ++i) spring.step(1e-3f);
  spring.step(static_cast<float>(seconds - steps * 1e-3));
  return spring.scale();
}

float volume(engine::Vec3 s) { return s.x * s.y * s.z; }

TEST(SquashSpring, EveryFrameScheduleGivesTheSameMotionKeepsTheVolumeAndSettlesInTime) {
  const struct {
    const char* what;
    void (SquashSpring::*kick)();
  } kicks[] = {{"lane change", &SquashSpring::kickLaneChange}, {"turn", &SquashSpring::kickTurn}};
  for (const auto& k : kicks) {
    for (const Schedule& schedule : kSchedules) {
      SCOPED_TRACE(testing::Message() << k.what << ", " << schedule.name);
      SquashSpring spring;
      (spring.*k.kick)();
      double elapsed = 0;
      // The last frame may run past the settling time, so the checks after the loop apply at or
      // beyond it.
      for (int n = 0; elapsed < SquashSpring::kSettleSeconds; ++n) {
        const float dt = schedule.step(n);
        spring.step(dt);
        elapsed += dt;
        const engine::Vec3 s = spring.scale();
        EXPECT_NEAR(volume(s), 1, 1e-5f) << "at " << elapsed << " s";
        const engine::Vec3 expected = referenceAt(k.kick, elapsed);
        EXPECT_NEAR(glm::distance(s, expected), 0, 2e-3f) << "at " << elapsed << " s";
      }
      EXPECT_TRUE(spring.atRest());
      // Compared without a tolerance: a spring that only creeps towards 1 would fail here.
      EXPECT_EQ(spring.scale(), engine::Vec3(1)) << "the settled figure is exactly its own size";
    }
  }
}

TEST(SquashSpring, ALaneChangeStretchesAlongTheMoveAndATurnSquashesVisibly) {
  const struct {
    const char* what;
    void (SquashSpring::*kick)();
    int axis;       // the axis that changes most
    float low, high;  // its scale at the peak, between these
  } cases[] = {
      {"lane change: wider across the track", &SquashSpring::kickLaneChange, 0, 1.12f, 1.25f},
      {"turn: lower", &SquashSpring::kickTurn, 1, 0.80f, 0.88f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SquashSpring spring;
    (spring.*c.kick)();
    engine::Vec3 peak(1);
    for (int n = 0; n < 600; ++n) {
      spring.step(1e-3f);
      const engine::Vec3 s = spring.scale();
      // The distance from 1 is compared without its sign, so one line finds both the widest
      // stretch and the deepest squash.
      if (std::abs(s[c.axis] - 1) > std::abs(peak[c.axis] - 1)) peak = s;
    }
    EXPECT_GT(peak[c.axis], c.low);
    EXPECT_LT(peak[c.axis], c.high);
    // The other two axes give way the other way.
    for (int other = 0; other < 3; ++other) {
      if (other == c.axis) continue;
      // Opposite signs make the product negative: 1.2 on the main axis and 0.9 on another give 0.2
      // * -0.1 = -0.02. An axis left at exactly 1 gives 0 and fails.
      EXPECT_LT((peak[other] - 1) * (peak[c.axis] - 1), 0) << "axis " << other;
    }
  }
}

TEST(SquashSpring, KicksInQuickSuccessionStayBoundedAndAPausedSpringHolds) {
  SquashSpring spring;
  for (int n = 0; n < 100; ++n) {
    spring.kickLaneChange();
    spring.kickTurn();
    // Even frames pass no time, so four kicks land for each 1/60 s that the spring moves.
    spring.step(n % 2 ? 1.0f / 60 : 0);
    const engine::Vec3 s = spring.scale();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_LT(s[axis], 1.6f) << "frame " << n;
      EXPECT_GT(s[axis], 1 / 1.6f) << "frame " << n;
    }
  }
  const engine::Vec3 held = spring.scale();
  for (int n = 0; n < 100; ++n) spring.step(0);
  EXPECT_EQ(spring.scale(), held) << "no time passed";
  spring.reset();
  EXPECT_TRUE(spring.atRest());
  EXPECT_EQ(spring.scale(), engine::Vec3(1));
}

}  // namespace
