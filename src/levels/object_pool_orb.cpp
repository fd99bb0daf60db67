/*
 * Turns each orb when it is made and again at every handout, so its heading follows from its
 * earlier uses and not from the caller's rotation.
 */
#include "levels/object_pool_orb.h"

namespace jelly {

void ObjectPoolOrb::turn(engine::GameObject orb) {
  const engine::Quat turnBy = engine::euler({kTurnX, kTurnY, kTurnZ});
  engine::Transform t = orb.transform();
  // Normalized at both steps so that rounding errors do not build up over many reuses.
  t.setRotation(glm::normalize(turnBy * t.rotation()));  // about the world's axes
  t.setRotation(glm::normalize(t.rotation() * turnBy));  // about its own axes
}

void ObjectPoolOrb::createObjectPool(int objectCount) {
  for (int i = 0; i < objectCount; ++i) {
    const engine::GameObject orb = engine::Instantiate(prefab);
    if (!orb) continue;
    turn(orb);
    putObjectToPool(orb);
  }
}

// Hides the base method, which is not virtual: a call through StackObjectPool would skip the turn.
engine::GameObject ObjectPoolOrb::getObjectFromPool(engine::Vec3 position, engine::Quat /*rotation*/,
                                                    engine::Transform parent) {
  engine::GameObject orb = objectPool.pop();
  if (!orb) return {};
  orb.transform().setPosition(position);
  if (parent) orb.transform().SetParent(parent, true);
  orb.SetActive(true);
  turn(orb);
  return orb;
}

}  // namespace jelly
