/*
 * Recycles inactive copies through last-in, first-out stacks: a copy is hidden on its way in, and
 * moved before it is activated on its way out, so it does not show at its old place.
 */
#include "levels/object_pool_common.h"

namespace jelly {

// Duplicates are not checked: a copy pushed twice could be handed to two callers.
void ObjectStack::push(engine::GameObject obj) {
  if (!obj) return;
  obj.SetActive(false);
  objects_.push_back(obj);
}

// With A, B and a destroyed C stacked, C is discarded, B returned and A kept, so size() may count
// copies that will not come back.
engine::GameObject ObjectStack::pop() {
  // A copy destroyed while pooled (a scene load, a stray Destroy) is dropped.
  while (!objects_.empty()) {
    const engine::GameObject obj = objects_.back();
    objects_.pop_back();
    if (obj) return obj;
  }
  return {};
}

void placeAndActivate(engine::GameObject obj, engine::Vec3 position, engine::Quat rotation) {
  if (!obj) return;
  obj.transform().setPositionAndRotation(position, rotation);
  obj.SetActive(true);
}

void StackObjectPool::createObjectPool(int objectCount) {
  for (int i = 0; i < objectCount; ++i) putObjectToPool(engine::Instantiate(prefab));
}

void StackObjectPool::putObjectToPool(engine::GameObject obj) { objectPool.push(obj); }

engine::GameObject StackObjectPool::getObjectFromPool(engine::Vec3 position, engine::Quat rotation,
                                                      engine::Transform parent) {
  engine::GameObject obj = objectPool.pop();
  if (!obj) return {};
  obj.transform().setPositionAndRotation(position, rotation);
  if (parent) obj.transform().SetParent(parent, true);
  obj.SetActive(true);
  return obj;
}

}  // namespace jelly
