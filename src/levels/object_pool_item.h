// The track item pool: one stack per item kind. Items build their figure
// once (when first put back, or when a new one is handed out) and keep it
// through every later use.
#pragma once

#include "levels/object_pool_common.h"

namespace jelly {

class ObjectPoolItem {
 public:
  engine::GameObject ItemPrefab;
  // One stack per ItemType, in the order of the kinds 0 to 9.
  ObjectStack objectPoolCoin;
  ObjectStack objectPoolHeart;
  ObjectStack objectPoolSpeedUp;
  ObjectStack objectPoolSpeedDown;
  ObjectStack objectPoolCoinFivePlus;
  ObjectStack objectPoolCoinFiveMinus;
  ObjectStack objectPoolRandomItem;
  ObjectStack objectPoolGambleItem;
  ObjectStack objectPoolX2Item;
  ObjectStack objectPoolReverseItem;
  int borderIndex = 0;  // carried with the pool; unused

  explicit ObjectPoolItem(engine::GameObject itemPrefab) : ItemPrefab(itemPrefab) {}

  // `coinCount` coins, then `otherItemsCount` rounds of one item of each
  // other kind.
  void createObjectPool(int coinCount, int otherItemsCount);
  // Builds the item's figure if still pending, deactivates it and stacks it
  // under `type`. An item put back under no kind (-1: a missed item that has
  // left the run) is never handed out again, so it is destroyed.
  void putObjectToPool(engine::GameObject obj, int type);
  // An item of exactly kind `type` (0 to 9), placed, active and built: from
  // its stack, or new when the stack is empty. Empty for any other kind.
  engine::GameObject getObjectFromPool(engine::Vec3 position, engine::Quat rotation, int type);

  // The stack of kind `type`, or null for a value that is no item kind.
  ObjectStack* stackFor(int type);

 private:
  // A copy of the template set to build kind `type`.
  engine::GameObject makeItem(int type);
  static void buildFigure(engine::GameObject obj);
};

}  // namespace jelly
