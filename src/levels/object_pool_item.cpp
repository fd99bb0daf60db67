#include "levels/object_pool_item.h"

#include <string>

#include "game_data/object_type_definitions.h"
#include "levels/item.h"
#include "platform/log.h"

namespace jelly {

namespace {

using Defs = ObjectTypeDefinitions;

// The stack of each kind, indexed by ItemType.
constexpr ObjectStack ObjectPoolItem::*kStackOfKind[Defs::IT_Count] = {
    &ObjectPoolItem::objectPoolCoin,          // IT_Coin
    &ObjectPoolItem::objectPoolHeart,         // IT_Heart
    &ObjectPoolItem::objectPoolSpeedUp,       // IT_SpeedUp
    &ObjectPoolItem::objectPoolSpeedDown,     // IT_SpeedDown
    &ObjectPoolItem::objectPoolCoinFivePlus,  // IT_FiveCoinPlus
    &ObjectPoolItem::objectPoolCoinFiveMinus, // IT_FiveCoinMinus
    &ObjectPoolItem::objectPoolRandomItem,    // IT_Random
    &ObjectPoolItem::objectPoolGambleItem,    // IT_Gamble
    &ObjectPoolItem::objectPoolX2Item,        // IT_X2
    &ObjectPoolItem::objectPoolReverseItem,   // IT_Reverse
};

// The kinds of one round of special items, in the order they are made.
constexpr int kOtherKindsRound[] = {
    Defs::IT_Heart, Defs::IT_SpeedUp, Defs::IT_SpeedDown, Defs::IT_FiveCoinMinus, Defs::IT_FiveCoinPlus,
    Defs::IT_Random, Defs::IT_Gamble, Defs::IT_X2, Defs::IT_Reverse,
};

}  // namespace

ObjectStack* ObjectPoolItem::stackFor(int type) {
  if (type < 0 || type >= Defs::IT_Count) return nullptr;
  return &(this->*kStackOfKind[type]);
}

engine::GameObject ObjectPoolItem::makeItem(int type) {
  if (auto* item = ItemPrefab.GetComponent<Item>()) item->mType = type;
  return engine::Instantiate(ItemPrefab);
}

void ObjectPoolItem::buildFigure(engine::GameObject obj) {
  if (auto* item = obj.GetComponent<Item>()) item->createShape();
}

void ObjectPoolItem::createObjectPool(int coinCount, int otherItemsCount) {
  for (int i = 0; i < coinCount; ++i) putObjectToPool(makeItem(Defs::IT_Coin), Defs::IT_Coin);
  for (int round = 0; round < otherItemsCount; ++round)
    for (int kind : kOtherKindsRound) putObjectToPool(makeItem(kind), kind);
}

void ObjectPoolItem::putObjectToPool(engine::GameObject obj, int type) {
  if (!obj) return;
  ObjectStack* stack = stackFor(type);
  if (!stack) {
    // Filed under no kind it could never be handed out again; kept, it would
    // only grow the scene for as long as the run lasts.
    engine::Destroy(obj);
    return;
  }
  buildFigure(obj);
  stack->push(obj);
}

engine::GameObject ObjectPoolItem::getObjectFromPool(engine::Vec3 position, engine::Quat rotation, int type) {
  ObjectStack* stack = stackFor(type);
  if (!stack) {
    engine::Log::warn("ObjectPoolItem", "no item kind " + std::to_string(type) + "; nothing handed out");
    return {};
  }
  engine::GameObject obj = stack->pop();
  if (!obj) obj = makeItem(type);
  placeAndActivate(obj, position, rotation);
  buildFigure(obj);
  return obj;
}

}  // namespace jelly
