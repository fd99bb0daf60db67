#include "obstacles/flying_pieces.h"

#include <cmath>

#include "platform/motion.h"
#include "platform/time.h"

namespace jelly {

namespace {

constexpr float kBurstSpeed = 1.6f;   // outwards from the figure's centre, world units a second
constexpr float kBurstLift = 0.8f;    // upwards
constexpr float kBurstCarry = 0.6f;   // on in the direction the jelly rode
// Speed factors by cube, repeating: a burst of even speeds looks like a
// figure growing, not breaking.
constexpr float kSpeedSpread[] = {1.0f, 0.7f, 1.3f, 0.85f, 1.15f};
// A player who asked for less motion sees the pieces drift apart slowly.
constexpr float kReducedMotionShare = 0.35f;

}  // namespace

void flyApart(std::span<const engine::GameObject> pieces, std::span<const engine::Vec3> velocities, float dt) {
  engine::TranslateEach(pieces, velocities, dt);
}

std::vector<engine::Vec3> burstVelocities(std::span<const engine::GameObject> pieces, engine::Quat facing) {
  engine::Vec3 centre(0);
  for (engine::GameObject piece : pieces) centre += piece.transform().position();
  if (!pieces.empty()) centre /= static_cast<float>(pieces.size());
  const engine::Vec3 up(0, 1, 0);
  const engine::Vec3 forward = facing * engine::Vec3(0, 0, 1);
  const float share = engine::Motion::reduced() ? kReducedMotionShare : 1.0f;

  std::vector<engine::Vec3> velocities;
  velocities.reserve(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    const engine::Vec3 away = pieces[i].transform().position() - centre;
    const float length = glm::length(away);
    // A cube at the very centre (or a figure of one) just pops up.
    const engine::Vec3 out = length > 1e-4f ? away / length : engine::Vec3(0);
    const float spread = kSpeedSpread[i % std::size(kSpeedSpread)];
    velocities.push_back(share * (spread * (kBurstSpeed * out + kBurstLift * up) + kBurstCarry * forward));
  }
  return velocities;
}

void FlyingPieces::launch(std::vector<engine::GameObject> pieces, std::vector<engine::Vec3> velocities) {
  destroyPieces();
  pieces_ = std::move(pieces);
  velocities_ = std::move(velocities);
  velocities_.resize(pieces_.size(), engine::Vec3(0));
  for (engine::GameObject piece : pieces_) piece.transform().SetParent(transform(), true);
  lifeLeft_ = kLifeSeconds;
}

void FlyingPieces::Update() {
  if (pieces_.empty()) return;
  const float dt = engine::Time::deltaTime();
  flyApart(pieces_, velocities_, dt);
  lifeLeft_ -= dt;
  if (lifeLeft_ <= 0) destroyPieces();
}

void FlyingPieces::destroyPieces() {
  for (engine::GameObject piece : pieces_) engine::Destroy(piece);
  pieces_.clear();
  velocities_.clear();
}

}  // namespace jelly
