// The orb pool: one stack of orbs, each turned a quarter turn about the
// vertical when it is made and again each time it is handed out. The game
// creates no orb pool; the class completes the set of pools.
#pragma once

#include "levels/object_pool_common.h"

namespace jelly {

class ObjectPoolOrb : public StackObjectPool {
 public:
  using StackObjectPool::StackObjectPool;

  // The Euler turn (degrees) applied about the world's axes and then about
  // the orb's own: together a quarter turn about the vertical axis.
  static constexpr float kTurnX = 180, kTurnY = 270, kTurnZ = 180;

  void createObjectPool(int objectCount);
  // Sets the position only (the rotation is not used), the parent when one is
  // given, activates the orb and turns it again.
  engine::GameObject getObjectFromPool(engine::Vec3 position, engine::Quat rotation, engine::Transform parent);

 private:
  static void turn(engine::GameObject orb);
};

}  // namespace jelly
