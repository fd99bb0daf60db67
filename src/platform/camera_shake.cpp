// Camera shake: rest placement plus smooth noise scaled by a fade-in /
// fade-out envelope. The noise is hashed lattice values blended with a
// quintic curve, so it is smooth, stays in [-1, 1] and is the same on every
// platform and run.
#include "platform/camera_shake.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/motion.h"
#include "platform/time.h"

namespace engine {

namespace {

// One independent noise channel per axis of position and of rotation.
enum Channel : uint64_t { PosX, PosY, PosZ, RotX, RotY, RotZ };

uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A value in [-1, 1] for each lattice point of a channel.
float latticeValue(int64_t point, uint64_t channel) {
  uint64_t h = mix(static_cast<uint64_t>(point) * 8 + channel);
  return static_cast<float>(h >> 40) / static_cast<float>(1 << 23) - 1.0f;
}

float smoothNoise(float t, uint64_t channel) {
  float cell = std::floor(t);
  float f = t - cell;
  float blend = f * f * f * (f * (f * 6 - 15) + 10);
  auto i = static_cast<int64_t>(cell);
  float a = latticeValue(i, channel);
  float b = latticeValue(i + 1, channel);
  return a + (b - a) * blend;
}

Vec3 noise3(float t, Channel x, Channel y, Channel z) {
  return {smoothNoise(t, x), smoothNoise(t, y), smoothNoise(t, z)};
}

}  // namespace

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
  // A player who asked for less motion gets no shake at all.
  magnitude_ = Motion::reduced() ? 0.0f : magnitude;
  roughness_ = roughness;
  fadeIn_ = std::max(0.0f, fadeInTime);
  fadeOut_ = std::max(0.0f, fadeOutTime);
  shakeTime_ = 0;
}

float CameraShaker::currentMagnitude() const {
  if (!shaking()) return 0;
  float fade;
  if (shakeTime_ < fadeIn_) {
    fade = shakeTime_ / fadeIn_;
  } else {
    float out = shakeTime_ - fadeIn_;
    fade = fadeOut_ > 0 ? std::clamp(1 - out / fadeOut_, 0.0f, 1.0f) : 0.0f;
  }
  return magnitude_ * fade;
}

void CameraShaker::Update() {
  if (!shaking()) return;
  float dt = Time::deltaTime();
  shakeTime_ += dt;
  Transform t = transform();
  if (shakeTime_ >= fadeIn_ + fadeOut_) {
    // Over: leave the object exactly at rest, then let others move it.
    shakeTime_ = -1;
    t.setPositionAndRotation(RestPositionOffset, euler(RestRotationOffset));
    return;
  }
  noiseTime_ += dt * roughness_;
  float m = currentMagnitude();
  Vec3 position = RestPositionOffset + noise3(noiseTime_, PosX, PosY, PosZ) * PositionInfluence * m;
  Vec3 rotation = RestRotationOffset + noise3(noiseTime_, RotX, RotY, RotZ) * RotationInfluence * m;
  t.setPositionAndRotation(position, euler(rotation));
}

}  // namespace engine
