// The run's coins as items change them, and what the savings at every 10th
// row add to the saved total, through real frames.
#include <cstdint>
#include <limits>
#include <string>

#include "game_data/saved_keys.h"
#include "platform/ui.h"
#include "runner/run_fixture.h"

namespace runtest {
namespace {

using Kind = jelly::ObjectTypeDefinitions::ItemType;

constexpr int kMaxCoins = std::numeric_limits<std::int32_t>::max();

class CoinsTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    startRun({.endless = true});  // no coin target ends the run
    ride(40);  // past the stand-still at the start
  }
  // Puts an item in the jelly's lane just ahead and rides until it is taken.
  void collect(int kind) {
    placeItemAhead(kind, jellyLane(), 0.5f);
    const size_t queued = creator().items.size();
    for (int i = 0; i < 120 && creator().items.size() == queued; ++i) ride(1);
    ASSERT_EQ(creator().items.size(), queued - 1) << "the item was not reached";
  }
  // Rides through the next row as the judged row number `rowNumber`.
  void passRowNumber(int rowNumber) {
    creator().obstacleHitCount = rowNumber - 1;
    ASSERT_GT(rideToNextRow(), 0);
    ASSERT_FALSE(jelly::ObstacleCreator::gameOverFlag);
  }
  std::string lastFloatingText() {
    const auto& texts = creator().deleteObject.floatingTexts;
    if (texts.empty()) return "(none)";
    const auto* mesh = texts.back().GetComponentInChildren<engine::TextMesh>();
    return mesh ? mesh->text : "(no text)";
  }
};

TEST_F(CoinsTest, CoinsStopAtTheLargestCountTheStoreKeeps) {
  struct Case {
    int before;
    int kind;
    int after;
    const char* shown;
  };
  const Case cases[] = {
      // before           kind                   after              shown
      {12,                Kind::IT_X2,           24,                "+12"},
      {0,                 Kind::IT_X2,           0,                 "+0"},
      {1 << 30,           Kind::IT_X2,           kMaxCoins,         "+1073741823"},
      {kMaxCoins - 3,     Kind::IT_X2,           kMaxCoins,         "+3"},
      {kMaxCoins,         Kind::IT_Coin,         kMaxCoins,         "+1"},
      {kMaxCoins - 2,     Kind::IT_FiveCoinPlus, kMaxCoins,         "+5"},
      {kMaxCoins,         Kind::IT_FiveCoinMinus, kMaxCoins - 5,    "-5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " coins, item kind " << c.kind);
    creator().coinValue = c.before;
    creator().totalCoinCount = 0;
    collect(c.kind);
    EXPECT_EQ(creator().coinValue, c.after);
    EXPECT_EQ(creator().totalCoinCount, c.after - c.before) << "the run total follows the real change";
    EXPECT_EQ(lastFloatingText(), c.shown);
  }
}

// The run also takes the track's own coins on its way to each row: however
// many, a saving leaves the saved total at what it was before the run plus
// the run's coins, so no coin is counted twice or lost.
TEST_F(CoinsTest, EachSavingAddsOnlyTheCoinsGainedSinceTheLastOne) {
  jelly::SavedKeys::setCoinCount("100");
  for (int i = 0; i < 3; ++i) collect(Kind::IT_Coin);
  passRowNumber(10);
  ASSERT_GE(creator().coinValue, 3);
  EXPECT_EQ(jelly::SavedKeys::parsedCoinCount(), 100 + creator().coinValue);
  for (int i = 0; i < 2; ++i) collect(Kind::IT_Coin);
  passRowNumber(20);
  EXPECT_EQ(jelly::SavedKeys::parsedCoinCount(), 100 + creator().coinValue) << "earlier coins added again";
  passRowNumber(30);
  EXPECT_EQ(jelly::SavedKeys::parsedCoinCount(), 100 + creator().coinValue);
}

TEST_F(CoinsTest, AMinusItemLowersTheSavedTotalByWhatTheRunLost) {
  jelly::SavedKeys::setCoinCount("100");
  ASSERT_EQ(creator().coinValue, 0);
  for (int i = 0; i < 3; ++i) collect(Kind::IT_Coin);
  collect(Kind::IT_FiveCoinMinus);
  EXPECT_EQ(creator().coinValue, 0);
  EXPECT_EQ(lastFloatingText(), "-5");
  EXPECT_EQ(creator().totalCoinCount, 0) << "three gained, three lost";
  passRowNumber(10);
  EXPECT_EQ(jelly::SavedKeys::parsedCoinCount(), 100 + creator().coinValue);
}

TEST_F(CoinsTest, AnEmptyItemQueueIsWaitedOutAndTheNextArcsItemsAreReached) {
  // Take the last queued item, then ride with nothing queued.
  while (creator().items.size() > 0) creator().items.pop_back();
  collect(Kind::IT_Coin);
  EXPECT_TRUE(creator().items.empty());
  EXPECT_EQ(creator().nearestItem.type, -1) << "an empty record follows the last item";
  ride(30);
  EXPECT_TRUE(creator().items.empty());
  EXPECT_FALSE(creator().itemReached(jelly().transform().position(), 100));
  EXPECT_EQ(creator().checkHitItem(jelly().transform().position(), 0, jellyLane(), 100, {}, jelly().transform(), true), -1);
  // The next arc laid brings items that the jelly reaches as usual.
  track().AddArc();
  ASSERT_FALSE(creator().items.empty());
  placeItemAhead(Kind::IT_Coin, jellyLane(), 0.5f);
  const int coins = creator().coinValue;
  ride(30);
  EXPECT_EQ(creator().coinValue, coins + 1);
}

}  // namespace
}  // namespace runtest
