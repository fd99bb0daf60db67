#include "runner/squash_spring.h"

#include <algorithm>
#include <cmath>

#include "platform/motion.h"

namespace jelly {

namespace {

// Kicks, as a change of the strain's rate: with the frequency and damping
// above, a kick of r peaks at about 0.025·r of strain.
constexpr float kLaneChangeKick = 7.5f;   // about +20 % across, -9 % up and along
constexpr float kTurnKick = -6;           // about -14 % up, +8 % across and along
// A player who asked for less motion gets this share of each kick.
constexpr float kReducedMotionShare = 0.35f;
// Kicks in quick succession add up to no more than this rate.
constexpr float kMaxRate = 1.5f * kLaneChangeKick;
// Below both, the mode is at rest and is set exactly to it, so the settled
// figure stands at exactly its own size.
constexpr float kRestStrain = 1e-3f;
constexpr float kRestRate = 2e-2f;
// Any step longer than this leaves nothing of a kick; it is cut to it so the
// exponential below never underflows into a denormal.
constexpr float kLongestStep = 2;

float kickShare() { return engine::Motion::reduced() ? kReducedMotionShare : 1.0f; }

}  // namespace

void SquashSpring::kickLaneChange() { sideways_.kick(kLaneChangeKick * kickShare()); }

void SquashSpring::kickTurn() { upright_.kick(kTurnKick * kickShare()); }

void SquashSpring::Mode::kick(float rateChange) { rate = std::clamp(rate + rateChange, -kMaxRate, kMaxRate); }

// The exact solution of x'' = -w²x - 2ζw x' over dt, for ζ < 1:
//   x(t) = e^(-σt) (x0 cos wd·t + (v0 + σx0) / wd · sin wd·t)
//   v(t) = e^(-σt) (v0 cos wd·t - (σv0 + w²x0) / wd · sin wd·t)
// with σ = ζw and wd = w·sqrt(1 - ζ²).
void SquashSpring::Mode::step(float dt) {
  if (atRest()) return;
  dt = std::clamp(dt, 0.0f, kLongestStep);
  constexpr float w = kAngularFrequency;
  constexpr float sigma = kDampingRatio * w;
  const float wd = w * std::sqrt(1 - kDampingRatio * kDampingRatio);
  const float decay = std::exp(-sigma * dt);
  const float c = std::cos(wd * dt), s = std::sin(wd * dt);
  const float x0 = strain, v0 = rate;
  strain = decay * (x0 * c + (v0 + sigma * x0) / wd * s);
  rate = decay * (v0 * c - (sigma * v0 + w * w * x0) / wd * s);
  strain = std::clamp(strain, -kMaxStrain, kMaxStrain);
  if (std::abs(strain) < kRestStrain && std::abs(rate) < kRestRate) strain = rate = 0;
}

void SquashSpring::step(float dt) {
  sideways_.step(dt);
  upright_.step(dt);
}

void SquashSpring::reset() { sideways_ = upright_ = Mode{}; }

engine::Vec3 SquashSpring::scale() const {
  const float a = sideways_.strain, b = upright_.strain;
  return {std::exp(a - 0.5f * b), std::exp(b - 0.5f * a), std::exp(-0.5f * (a + b))};
}

}  // namespace jelly
