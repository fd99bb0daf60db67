// What every object pool shares. A pool is a plain object (not a component)
// that holds the template it copies and one or more stacks of copies waiting,
// inactive, to be used again. A stack hands out the copy put back last.
// During play, taking and returning an object costs a stack operation, a move
// and an activation; a pool makes an object only when the stack asked is empty
// (the effect, floating-text and orb pools never do).
#pragma once

#include <map>
#include <vector>

#include "platform/maths.h"
#include "platform/object.h"

namespace jelly {

// A stack of inactive copies.
class ObjectStack {
 public:
  // Deactivates `obj` and stacks it; an empty handle is ignored.
  void push(engine::GameObject obj);
  // The copy put back last that still lives, or an empty handle.
  engine::GameObject pop();
  size_t size() const { return objects_.size(); }
  bool empty() const { return objects_.empty(); }
  // The copies, bottom first (for inspection).
  const std::vector<engine::GameObject>& objects() const { return objects_; }

 private:
  std::vector<engine::GameObject> objects_;
};

// Sets a handed-out object's placement and activates it.
void placeAndActivate(engine::GameObject obj, engine::Vec3 position, engine::Quat rotation);

// The pattern of the pools that file their copies under an integer key, the
// shape index (borders, walls). `Derived` makes a new copy of a freshly drawn
// shape: `NewCopy makeNewCopy()`.
template <class Derived>
class KeyedObjectPool {
 public:
  struct NewCopy {
    engine::GameObject object;
    int shape;
  };

  engine::GameObject prefab;
  std::map<int, ObjectStack> objectPool;

  explicit KeyedObjectPool(engine::GameObject prefab) : prefab(prefab) {}

  // Fills the pool with `objectCount` new copies, each filed under its shape.
  void createObjectPool(int objectCount) {
    for (int i = 0; i < objectCount; ++i) {
      const NewCopy copy = derived().makeNewCopy();
      putObjectToPool(copy.object, copy.shape);
    }
  }

  // Deactivates `obj` and files it under `type`.
  void putObjectToPool(engine::GameObject obj, int type) { objectPool[type].push(obj); }

  // A copy filed under `type`, placed and active. When there is none, a new
  // copy of a freshly drawn shape, which need not be `type`; callers file it
  // back under the shape it shows. Empty only when the template is missing.
  engine::GameObject getObjectFromPool(engine::Vec3 position, engine::Quat rotation, int type) {
    engine::GameObject obj;
    if (auto filed = objectPool.find(type); filed != objectPool.end()) obj = filed->second.pop();
    if (!obj) obj = derived().makeNewCopy().object;
    placeAndActivate(obj, position, rotation);
    return obj;
  }

 private:
  Derived& derived() { return static_cast<Derived&>(*this); }
};

// The pattern of the pools with a single stack (item effects, floating
// texts, orbs): copies are made once and handed out while any are left.
class StackObjectPool {
 public:
  engine::GameObject prefab;
  ObjectStack objectPool;
  int borderIndex = 0;  // carried with the pool; unused

  explicit StackObjectPool(engine::GameObject prefab) : prefab(prefab) {}

  // Fills the pool with `objectCount` copies of the template.
  void createObjectPool(int objectCount);
  void putObjectToPool(engine::GameObject obj);
  // The copy put back last, placed, under `parent` when one is given (keeping
  // its world placement; an empty parent leaves the parent it had), and then
  // activated; an empty handle when the pool has none left.
  engine::GameObject getObjectFromPool(engine::Vec3 position, engine::Quat rotation, engine::Transform parent);
};

}  // namespace jelly
