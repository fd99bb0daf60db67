// Items on the track: whether the jelly reaches the nearest one, whether it
// collects or misses it, what a collected item does to the run's coins, and
// the floating text, effect, sound and coin label that go with it.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game_data/object_type_definitions.h"
#include "levels/level_management.h"
#include "obstacles/obstacle_creator.h"
#include "platform/random.h"
#include "platform/ui.h"

namespace jelly {

namespace {

using Kind = ObjectTypeDefinitions::ItemType;

constexpr int kMissedItemsKept = 11;  // older missed items leave the run
constexpr int kFiveCoins = 5;
constexpr int kRetiredKind = -1;      // filed under no kind: never handed out again
// The saved coin total is kept within 32 bits; so is a run's count.
constexpr long long kMaxCoins = std::numeric_limits<std::int32_t>::max();

}  // namespace

int ObstacleCreator::checkHitItem(engine::Vec3 position, float /*angle*/, int roadPosition, float diff,
                                  const std::vector<engine::Vec3>& /*playerDirection*/,
                                  engine::Transform floatingTextTransform, bool onTheRoad) {
  if (!itemReached(position, diff)) return -1;
  nearestItem = items.front();

  if (nearestItem.roadPosition != 2 - roadPosition || !onTheRoad) {
    missItem();
    return -1;
  }

  const int code = collectItem(nearestItem.type, floatingTextTransform);
  deleteItem = nearestItem;
  advanceItemQueue();
  objectPoolItem->putObjectToPool(deleteItem.instance, deleteItem.type);
  return code;
}

bool ObstacleCreator::itemReached(engine::Vec3 position, float diff) const {
  // Nothing to reach until an item is queued.
  if (items.empty()) return false;
  // Unlike a row, an item at exactly `diff` is not reached yet.
  return glm::distance(position, items.front().centerPosition) < diff;
}

// A missed item stays on the track behind the jelly; the oldest of more than
// eleven leaves the run.
void ObstacleCreator::missItem() {
  if (static_cast<int>(deleteItemList.size()) >= kMissedItemsKept) {
    objectPoolItem->putObjectToPool(deleteItemList.front().instance, kRetiredKind);
    deleteItemList.pop_front();
  }
  deleteItemList.push_back(nearestItem);
  advanceItemQueue();
}

void ObstacleCreator::advanceItemQueue() {
  items.pop_front();
  nearestItem = items.empty() ? Item{} : items.front();
}

int ObstacleCreator::collectItem(int kind, engine::Transform at) {
  // A gamble acts exactly as a plus or a minus item, at even odds.
  if (kind == Kind::IT_Gamble)
    kind = engine::Random::Range(0, 2) == 0 ? Kind::IT_FiveCoinPlus : Kind::IT_FiveCoinMinus;

  switch (kind) {
    case Kind::IT_Coin:
      coinPoint = 1;
      changeCoins(1);
      showCoinChange(at, "+");
      break;
    case Kind::IT_FiveCoinPlus:
      coinPoint = kFiveCoins;
      changeCoins(kFiveCoins);
      showCoinChange(at, "+");
      break;
    case Kind::IT_FiveCoinMinus:
      coinPoint = kFiveCoins;
      changeCoins(-kFiveCoins);
      showCoinChange(at, "-");
      break;
    case Kind::IT_X2:
      // Shows what the doubling gained, which the coin ceiling may cut short.
      coinPoint = changeCoins(coinValue);
      showCoinChange(at, "+");
      break;
    case Kind::IT_Reverse:
      break;  // no effect, no sound; the label is refreshed below
    default:
      showItemEffect(at);  // heart, speed up, speed down, random
      break;
  }
  const bool labelChanges = kind == Kind::IT_Coin || kind == Kind::IT_FiveCoinPlus ||
                            kind == Kind::IT_FiveCoinMinus || kind == Kind::IT_X2 || kind == Kind::IT_Reverse;
  if (labelChanges) refreshCoinLabel();
  return kind;
}

int ObstacleCreator::changeCoins(int delta) {
  const int before = coinValue;
  // The run's coins stay between 0 and the largest count the store keeps.
  coinValue = static_cast<int>(std::clamp<long long>(static_cast<long long>(coinValue) + delta, 0, kMaxCoins));
  if (scoreTextAnimation) scoreTextAnimation->Play();
  // The run total follows what the run actually gained or lost: a minus item
  // taken with 3 coins costs 3, not 5.
  const int change = coinValue - before;
  totalCoinCount += change;
  return change;
}

void ObstacleCreator::showCoinChange(engine::Transform at, const char* sign) {
  const engine::GameObject text = showFloatingText(at, {}, at.position(), sign);
  if (text) deleteObject.floatingTexts.push_back(text);
  showItemEffect(at);
}

// The burst effect where the jelly is, and the pick-up sound.
void ObstacleCreator::showItemEffect(engine::Transform at) {
  const engine::GameObject effect = objectPoolItemEffect->getObjectFromPool(at.position(), at.rotation(), {});
  if (effect) deleteObject.itemEffects.push_back(effect);
  if (soundEffectsOn() && pointAudio) pointAudio->Play();
}

// "coins/goal"; the first number never passes the goal. The endless mode has
// no goal: the label counts the run's coins, named, as a bare number could
// be any figure.
void ObstacleCreator::refreshCoinLabel() {
  sb.clear();
  if (endlessRun()) {
    sb += "COINS ";
    sb += std::to_string(coinValue);
    if (coinText) coinText->text = sb;
    return;
  }
  const int goal = LevelManagement::getLevel()->CoinCount();
  sb += std::to_string(std::min(coinValue, goal));
  sb += "/";
  sb += std::to_string(goal);
  if (coinText) coinText->text = sb;
}

engine::GameObject ObstacleCreator::showFloatingText(engine::Transform it,
                                                     const std::vector<engine::Vec3>& /*playerDirectionList*/,
                                                     engine::Vec3 /*playerPosition*/, const std::string& sign) {
  engine::GameObject text = objectPoolFloatingText->getObjectFromPool(it.position(), it.rotation(), {});
  if (!text) return text;  // the pool is out of texts
  if (auto* mesh = text.GetComponentInChildren<engine::TextMesh>()) mesh->text = sign + std::to_string(coinPoint);
  return text;
}

}  // namespace jelly
