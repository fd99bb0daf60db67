// The camera shake: the envelope, the bounds of the offset, the return to
// rest, and leaving the object alone outside a shake.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera_shake.h"
#include "platform/engine.h"
#include "platform/time.h"

using engine::CameraShaker;
using engine::Vec3;

namespace {

// Steps a camera shaker at a fixed sixtieth of a second and reads the object's pose and the
// shake's magnitude after each frame. The fixture gives the shaker a rest pose away from the
// origin, so a return to rest cannot be mistaken for a return to zero. ShakeOnce begins a shake,
// engine frames carry it forward, and outside a shake the object keeps whatever position a test
// gives it.
constexpr float kStep = 1.0f / 60;

class CameraShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::reset();
    camera_ = engine::CreateObject("CameraWrapper");
    shaker_ = &camera_.AddComponent<CameraShaker>();
    shaker_->RestPositionOffset = {1, 2, 3};
    shaker_->RestRotationOffset = {10, 20, 0};
    engine::Engine::frame(kStep);  // started
  }
  void TearDown() override { engine::Engine::reset(); }

  engine::GameObject camera_;
  CameraShaker* shaker_ = nullptr;
};

// Gives the turn between two unit quaternions in degrees; a dot product of 0.5 means 120. The
// absolute value is needed because q and -q are the same rotation, and the cap at 1 because
// rounding could push the dot product above it, where acos gives NaN.
float angleBetween(engine::Quat a, engine::Quat b) {
  return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST_F(CameraShakeTest, WithoutAShakeTheObjectIsLeftAlone) {
  camera_.transform().setPosition({5, 0, 0});
  for (int i = 0; i < 10; ++i) engine::Engine::frame(kStep);
  EXPECT_FALSE(shaker_->shaking());
  EXPECT_EQ(camera_.transform().position(), Vec3(5, 0, 0));
}

TEST_F(CameraShakeTest, TheMagnitudeFadesInThenOut) {
  shaker_->ShakeOnce(4, 4, 0.1f, 1.0f);
  EXPECT_TRUE(shaker_->shaking());
  std::vector<float> magnitudes;
  // The cap of 200 samples ends the loop if the shake never does.
  while (shaker_->shaking() && magnitudes.size() < 200) {
    engine::Engine::frame(kStep);
    magnitudes.push_back(shaker_->currentMagnitude());
  }
  // 1.1 s at 60 frames a second is 66 samples, with two allowed either way.
  EXPECT_NEAR(magnitudes.size(), 1.1f / kStep, 2) << "the shake lasts fade-in plus fade-out";
  size_t peak = std::max_element(magnitudes.begin(), magnitudes.end()) - magnitudes.begin();
  EXPECT_NEAR(magnitudes[peak], 4, 0.3f);
  // The first sample is taken after one frame, so index i belongs to time (i + 1) / 60; index 5 is
  // the 0.1 s mark.
  EXPECT_NEAR((peak + 1) * kStep, 0.1f, 2 * kStep) << "the peak comes at the end of the fade-in";
  // Index 2 is three frames in, 0.05 s or half the fade-in, so about 2 of the full 4 is expected.
  EXPECT_NEAR(magnitudes[2], 4 * 3 * kStep / 0.1f, 0.05f);  // linear on the way in
  for (size_t i = 1; i <= peak; ++i) EXPECT_GE(magnitudes[i], magnitudes[i - 1]);
  for (size_t i = peak + 1; i < magnitudes.size(); ++i) EXPECT_LE(magnitudes[i], magnitudes[i - 1]);
  EXPECT_FLOAT_EQ(magnitudes.back(), 0);
}

TEST_F(CameraShakeTest, TheOffsetStaysWithinTheInfluenceAndMovesSmoothly) {
  shaker_->ShakeOnce(4, 4, 0.1f, 1.0f);
  const Vec3 rest = shaker_->RestPositionOffset;
  const engine::Quat restRotation = engine::euler(shaker_->RestRotationOffset);
  Vec3 previous = rest;
  float largest = 0;
  while (shaker_->shaking()) {
    engine::Engine::frame(kStep);
    // The frame that ends the shake is left out, as these bounds concern a running shake.
    if (!shaker_->shaking()) break;
    float m = shaker_->currentMagnitude();
    Vec3 offset = camera_.transform().position() - rest;
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_LE(std::abs(offset[axis]), shaker_->PositionInfluence[axis] * m + 1e-4f);
    // Allows up to m degrees on each of three axes, which together turn about sqrt(3) times m:
    // just under 7 degrees when m is 4.
    EXPECT_LE(angleBetween(camera_.transform().rotation(), restRotation), std::sqrt(3.0f) * m + 0.05f);
    EXPECT_LT(glm::length(camera_.transform().position() - previous), 0.1f) << "no jumps between frames";
    largest = std::max(largest, glm::length(offset));
    previous = camera_.transform().position();
  }
  // Without a lower limit, a shaker that never moved the object would pass all the checks above.
  EXPECT_GT(largest, 0.02f) << "the camera visibly shook";
}

TEST_F(CameraShakeTest, AtTheEndTheObjectRestsExactlyAndIsThenLeftAlone) {
  shaker_->ShakeOnce(4, 4, 0.1f, 1.0f);
  for (int i = 0; i < 60; ++i) engine::Engine::frame(kStep);  // 1 s of the 1.1 s
  EXPECT_TRUE(shaker_->shaking());
  for (int i = 0; i < 20 && shaker_->shaking(); ++i) engine::Engine::frame(kStep);
  ASSERT_FALSE(shaker_->shaking());
  // Position must match exactly, while the rotation below is allowed a tiny rounding error.
  EXPECT_EQ(camera_.transform().position(), shaker_->RestPositionOffset);
  EXPECT_LT(angleBetween(camera_.transform().rotation(), engine::euler(shaker_->RestRotationOffset)), 1e-3f);

  camera_.transform().setPosition({0, 0, 0});
  engine::Engine::frame(kStep);
  EXPECT_EQ(camera_.transform().position(), Vec3(0, 0, 0));
}

TEST_F(CameraShakeTest, TheSameShakeFollowsTheSamePath) {
  auto path = [this] {
    std::vector<Vec3> positions;
    shaker_->ShakeOnce(2, 3, 0.2f, 0.5f);
    while (shaker_->shaking()) {
      engine::Engine::frame(kStep);
      positions.push_back(camera_.transform().position());
    }
    return positions;
  };
  std::vector<Vec3> first = path();
  // Runs the fixture by hand to get a new engine and shaker; the lambda reads shaker_ through
  // this, so the second run uses the new one.
  TearDown();
  SetUp();
  EXPECT_EQ(path(), first);
}

TEST_F(CameraShakeTest, AFrozenClockHoldsTheShake) {
  shaker_->ShakeOnce(4, 4, 0.1f, 1.0f);
  engine::Engine::frame(kStep);
  Vec3 held = camera_.transform().position();
  engine::Time::setTimeScale(0);
  // 120 frames would be 2 s at normal speed, longer than the whole 1.1 s shake, so only the zero
  // time scale can keep it going.
  for (int i = 0; i < 120; ++i) engine::Engine::frame(kStep);
  EXPECT_TRUE(shaker_->shaking());
  EXPECT_EQ(camera_.transform().position(), held);
  engine::Time::setTimeScale(1);
}

}  // namespace
