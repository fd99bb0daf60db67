// A phone buzzes at a crash and, lighter, at a level's completion, only while
// the sound effects are on; with no motor nothing happens.
#include <vector>

#include "obstacles/obstacle_creator.h"
#include "platform/haptics.h"
#include "runner/run_fixture.h"

namespace runtest {
namespace {

using Kind = jelly::ObjectTypeDefinitions::ItemType;

class VibrationTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    engine::Haptics::setMotor([this](int milliseconds) { buzzes.push_back(milliseconds); });
  }
  void TearDown() override {
    engine::Haptics::setMotor({});
    RunFixture::TearDown();
  }

  void crash() { creator().onHitObstacle(-1, 1, false, true); }  // no wall has kind -1

  void completeLevel() {
    creator().coinValue = 14;  // level 1's target is 15
    placeItemAhead(Kind::IT_Coin, jellyLane(), 1);
    for (int i = 0; i < 240 && !scene.levelComplete.activeSelf(); ++i) ride(1);
    ASSERT_TRUE(scene.levelComplete.activeSelf());
  }

  std::vector<int> buzzes;
};

TEST_F(VibrationTest, ACrashBuzzesAndACompletionBuzzesLighterWithTheSoundEffectsOn) {
  startRun({.sound = true});
  completeLevel();
  EXPECT_EQ(buzzes, std::vector<int>{jelly::kCompletionBuzzMilliseconds});

  buzzes.clear();
  startRun({.sound = true});
  ride(30);
  EXPECT_EQ(buzzes, std::vector<int>{}) << "passing walls and taking coins do not buzz";
  crash();
  EXPECT_EQ(buzzes, std::vector<int>{jelly::kCrashBuzzMilliseconds});
  EXPECT_GT(jelly::kCrashBuzzMilliseconds, jelly::kCompletionBuzzMilliseconds);
}

TEST_F(VibrationTest, SoundEffectsOffMeansNoBuzz) {
  startRun({.sound = false});
  completeLevel();
  startRun({.sound = false});
  crash();
  EXPECT_EQ(buzzes, std::vector<int>{});
}

TEST_F(VibrationTest, WithoutAMotorACrashIsJustACrash) {
  engine::Haptics::setMotor({});
  startRun({.sound = true});
  crash();
  EXPECT_TRUE(jelly::ObstacleCreator::gameOverFlag);
}

}  // namespace
}  // namespace runtest
