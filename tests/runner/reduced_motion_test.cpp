// A player who asked for less motion, in the real game scene: no camera shake
// at a crash, a gentler squash, a slower burst and fewer confetti, while the
// run itself is the same.
#include <algorithm>
#include <cmath>

#include "platform/motion.h"
#include "platform/render.h"
#include "runner/run_fixture.h"

namespace runtest {
namespace {

class ReducedMotionTest : public RunFixture {
 protected:
  void TearDown() override {
    engine::Motion::reset();
    RunFixture::TearDown();
  }
  void startWith(bool reduced) {
    engine::Motion::setReduced(reduced);
    startRun();
    ride(40);  // through the stand-still at the start
  }
  void crash() { creator().onHitObstacle(-1, jelly().roadPosition + 1, false, true); }  // no wall has kind -1

  // The figure's largest strain (its scale's farthest from 1 on any axis)
  // over the half second after a swipe.
  float peakStrain(engine::Vec2 swipeBy) {
    swipe(swipeBy);
    float peak = 0;
    for (int f = 0; f < 30; ++f) {
      ride(1);
      const engine::Vec3 s = jelly().figure.transform().localScale();
      peak = std::max({peak, std::fabs(s.x - 1), std::fabs(s.y - 1), std::fabs(s.z - 1)});
    }
    return peak;
  }
  // How far the burst's pieces fly in a quarter second.
  float burstTravel() {
    const std::vector<engine::GameObject> cubes = jelly().cubeList;
    std::vector<engine::Vec3> before;
    for (engine::GameObject c : cubes) before.push_back(c.transform().position());
    crash();
    frames(15);
    float travel = 0;
    for (size_t i = 0; i < cubes.size(); ++i) travel += glm::distance(cubes[i].transform().position(), before[i]);
    return travel / static_cast<float>(cubes.size());
  }
  float shakeAfterCrash() {
    crash();
    float strongest = 0;
    for (int f = 0; f < 20; ++f) {
      frames(1);
      strongest = std::max(strongest, shaker().currentMagnitude());
    }
    return strongest;
  }
  size_t confettiPieces() {
    engine::GameObject copy = engine::Instantiate(scene.confettiTemplate, {0, 0, 0}, engine::Quat(1, 0, 0, 0));
    return copy.GetComponent<engine::ParticleSystem>()->particles.size();
  }
};

struct Effects {
  float stretch, squash, travel, shake;
  size_t confetti;
};

TEST_F(ReducedMotionTest, EveryDecorationCalmsDownAndTheCameraDoesNotShake) {
  Effects seen[2];
  for (bool reduced : {false, true}) {
    Effects& e = seen[reduced];
    startWith(reduced);
    e.stretch = peakStrain({60, 0});  // a lane change
    e.squash = peakStrain({0, 60});   // a turn
    e.confetti = confettiPieces();
    e.travel = burstTravel();
    TearDown();
    SetUp();
    startWith(reduced);
    e.shake = shakeAfterCrash();
    TearDown();
    SetUp();
  }
  const Effects& full = seen[0];
  const Effects& calm = seen[1];
  EXPECT_GT(full.shake, 0.1f);
  EXPECT_EQ(calm.shake, 0) << "no shake at all";
  EXPECT_GT(full.stretch, 0.15f);
  EXPECT_GT(calm.stretch, 0.02f) << "still a jelly";
  EXPECT_LT(calm.stretch, 0.5f * full.stretch);
  EXPECT_GT(full.squash, 0.1f);
  EXPECT_GT(calm.squash, 0.02f);
  EXPECT_LT(calm.squash, 0.5f * full.squash);
  EXPECT_GT(calm.travel, 0);
  EXPECT_LT(calm.travel, 0.5f * full.travel);
  EXPECT_EQ(full.confetti, 160u);
  EXPECT_EQ(calm.confetti, 40u);
}

TEST_F(ReducedMotionTest, TheSettingIsFollowedWhenItChanges) {
  startWith(false);
  engine::Motion::setReduced(true);  // the system setting flipped during the run
  EXPECT_EQ(shakeAfterCrash(), 0);
}

}  // namespace
}  // namespace runtest
