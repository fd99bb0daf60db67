// Cubes flying apart, each at its own velocity in world space: the cubes of a
// wall when the jelly reaches its row, and the jelly's own figure at a crash.
// Both fly by `flyApart`, with the scaled frame time, so a pause holds the
// pieces in the air.
#pragma once

#include <span>
#include <vector>

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"

namespace jelly {

// One frame of flight: pieces[i] moves by velocities[i] · dt.
void flyApart(std::span<const engine::GameObject> pieces, std::span<const engine::Vec3> velocities, float dt);

// The velocities of a figure bursting: each cube away from the figure's
// centre, a little up and on along `facing`'s forward, some faster than
// others. Worked out from the cubes alone, with no random draw, so that a
// crash leaves the engine's generator (and so a seeded run) as it was.
std::vector<engine::Vec3> burstVelocities(std::span<const engine::GameObject> pieces, engine::Quat facing);

// Pieces that fly for a short life and are then destroyed: the jelly's
// figure after a crash. At most one burst is in the air: a launch destroys
// what is left of the one before, so nothing piles up however often it bursts.
class FlyingPieces : public engine::BehaviourOf<FlyingPieces> {
 public:
  // Seconds in flight: gone before the game-over screen returns to the menu.
  static constexpr float kLifeSeconds = 0.9f;

  // Takes over `pieces` (keeping them where they are) and sets them flying
  // at `velocities`, one each.
  void launch(std::vector<engine::GameObject> pieces, std::vector<engine::Vec3> velocities);
  void Update() override;

  const std::vector<engine::GameObject>& pieces() const { return pieces_; }

 private:
  void destroyPieces();

  std::vector<engine::GameObject> pieces_;
  std::vector<engine::Vec3> velocities_;
  float lifeLeft_ = 0;
};

}  // namespace jelly
