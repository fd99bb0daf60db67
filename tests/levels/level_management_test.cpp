// The level table, the compliments, the item unlocks, the fog palette, and
// the choice of the current level from the saved progress.
#include <climits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game_data/object_type_definitions.h"
#include "game_data/saved_keys.h"
#include "levels/level_management.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace {

using engine::PlayerPrefs;
using jelly::Level;
using jelly::LevelManagement;
using Defs = jelly::ObjectTypeDefinitions;

// Every test starts with an empty store and a registry that was never used.
class LevelManagementTest : public ::testing::Test {
 protected:
  // The level table, the unlock lists and the fog cursor are static and outlive a test, so both
  // they and the store are emptied. Otherwise the checks of an unfilled table would depend on the
  // order of the tests.
  void SetUp() override {
    PlayerPrefs::useMemory();
    LevelManagement::resetForTests();
  }
  void TearDown() override {
    LevelManagement::resetForTests();
    PlayerPrefs::useMemory();
  }

  // Writes the raw keys instead of going through the typed setters, so that tests can store
  // progress the game itself would not save.
  static void saveProgress(int level, int lastLevel, float lastSpeed, int lastCoinCount) {
    PlayerPrefs::SetInt("level", level);
    PlayerPrefs::SetInt("lastLevel", lastLevel);
    PlayerPrefs::SetFloat("lastSpeed", lastSpeed);
    PlayerPrefs::SetInt("lastCoinCount", lastCoinCount);
  }

  // The table must be filled before this is called: at() throws for a number it does not hold. The
  // reference is to the table's own record and must not be used after a reset.
  static const Level& tableLevel(int number) { return *LevelManagement::levelDict.at(number); }

  // Same fog, banner colours and materials.
  static void expectSameLook(const Level& level, const Level& look) {
    // Number, speed and coin target are left out on purpose, because a made level differs from its
    // template in them: level 31 looks like level 30 but asks for 55 coins.
    EXPECT_EQ(level.FogColor(), look.FogColor());
    EXPECT_EQ(level.OrbEffect(), look.OrbEffect());
    EXPECT_EQ(level.TextBorderColor(), look.TextBorderColor());
    EXPECT_EQ(level.TextColor(), look.TextColor());
    EXPECT_EQ(level.BorderJellyPrefab(), look.BorderJellyPrefab());
    EXPECT_EQ(level.PlayerJellyPrefab(), look.PlayerJellyPrefab());
    EXPECT_EQ(level.ObstacleJellyPrefab(), look.ObstacleJellyPrefab());
    EXPECT_FALSE(level.BorderColor().has_value());
  }
};

// ---- the table ----------------------------------------------------------------

TEST_F(LevelManagementTest, TableIsEmptyUntilTheFirstLookupFillsIt) {
  EXPECT_TRUE(LevelManagement::levelDict.empty());
  EXPECT_TRUE(LevelManagement::levelItemList.empty());
  EXPECT_TRUE(LevelManagement::levelItemDict.empty());
  // The result does not matter here; the lookup is made for its side effect of filling all three
  // containers.
  LevelManagement::getLevel();
  EXPECT_EQ(LevelManagement::levelDict.size(), 31u);
  EXPECT_EQ(LevelManagement::levelItemList.size(), 9u);
  EXPECT_EQ(LevelManagement::levelItemDict.size(), 9u);
}

TEST_F(LevelManagementTest, TableHoldsLevelsZeroToThirtyUnderTheirOwnNumbers) {
  LevelManagement::loadLevel();
  ASSERT_EQ(LevelManagement::levelDict.size(), 31u);
  int expectedKey = 0;
  // Walking the table must give 0, 1, 2 and so on, which relies on it being ordered by key. With
  // 31 entries and no gap the last key is 30.
  for (const auto& [key, level] : LevelManagement::levelDict) {
    EXPECT_EQ(key, expectedKey++);
    EXPECT_EQ(level->LevelNumber(), key);
    EXPECT_EQ(level->OrbEffect(), "false");
    EXPECT_EQ(level->TextBorderColor(), "#FFFFFF");
    EXPECT_FALSE(level->BorderColor().has_value());
  }
}

TEST_F(LevelManagementTest, LoadingTwiceAddsNothing) {
  LevelManagement::loadLevel();
  // The record is kept to compare identity later. Sizes alone would not notice a second load that
  // swapped the records for equal new ones, leaving earlier holders with stale copies.
  const auto first = LevelManagement::levelDict.at(5);
  LevelManagement::loadLevel();
  EXPECT_EQ(LevelManagement::levelDict.size(), 31u);
  // The list is the container most exposed to a second load: appending again would make it 18
  // entries, while keyed entries would just be overwritten.
  EXPECT_EQ(LevelManagement::levelItemList.size(), 9u);
  EXPECT_EQ(LevelManagement::levelDict.at(5), first);
}

TEST_F(LevelManagementTest, TableRows) {
  struct Row {
    int number;
    const char* fog;
    float speed;
    const char* text;
    int coins;
    const char* border;
    const char* player;
    const char* obstacle;
  };
  const Row rows[] = {
      { 0, "#D7AFAF",  5.0f, "#55B573", 15, "Jelly03", "JellyPlayer13", "JellyObstacle13"},
      { 1, "#E3E59E",  5.0f, "#FFFFFF", 15, "Jelly07", "JellyPlayer01", "JellyObstacle01"},
      { 3, "#9065E0",  7.0f, "#8300F1", 20, "Jelly13", "JellyPlayer03", "JellyObstacle03"},
      { 7, "#FDB9B9",  9.5f, "#21C500", 30, "Jelly01", "JellyPlayer07", "JellyObstacle07"},
      {12, "#EA7F2B", 10.5f, "#215AD6", 40, "Jelly12", "JellyPlayer12", "JellyObstacle12"},
      {14, "#65C8C4", 11.0f, "#879F00", 40, "Jelly05", "JellyPlayer14", "JellyObstacle14"},
      {16, "#FFD53E", 11.0f, "#B5559D", 50, "Jelly16", "JellyPlayer16", "JellyObstacle16"},
      {30, "#53299D", 11.5f, "#B5559D", 50, "Jelly30", "JellyPlayer30", "JellyObstacle30"},
  };
  // Fills the table explicitly, because tableLevel reads it directly and does not trigger the
  // filling a lookup does.
  LevelManagement::loadLevel();
  for (const Row& row : rows) {
    const Level& level = tableLevel(row.number);
    SCOPED_TRACE("level " + std::to_string(row.number));
    EXPECT_EQ(level.FogColor(), row.fog);
    EXPECT_FLOAT_EQ(level.Speed(), row.speed);
    EXPECT_EQ(level.TextColor(), row.text);
    EXPECT_EQ(level.CoinCount(), row.coins);
    EXPECT_EQ(level.BorderJellyPrefab(), row.border);
    EXPECT_EQ(level.PlayerJellyPrefab(), row.player);
    EXPECT_EQ(level.ObstacleJellyPrefab(), row.obstacle);
  }
}

// Level 0 is the record the endless lookup returns. It shares its look with level 13, but its
// speed and coin target are those of level 1.
TEST_F(LevelManagementTest, LevelZeroHasLevelThirteensLookAtTheFirstLevelsPace) {
  LevelManagement::loadLevel();
  expectSameLook(tableLevel(0), tableLevel(13));
  EXPECT_FLOAT_EQ(tableLevel(0).Speed(), 5.0f);
  EXPECT_EQ(tableLevel(0).CoinCount(), 15);
}

TEST_F(LevelManagementTest, SpeedsAndCoinTargetsNeverDecreaseAfterLevelOne) {
  LevelManagement::loadLevel();
  // Starts at 2, so the first pair compared is levels 2 and 1. Level 0 stays out, as it is not a
  // step of the numbered progression.
  for (int n = 2; n <= 30; ++n) {
    EXPECT_GE(tableLevel(n).Speed(), tableLevel(n - 1).Speed()) << "level " << n;
    EXPECT_GE(tableLevel(n).CoinCount(), tableLevel(n - 1).CoinCount()) << "level " << n;
  }
}

TEST_F(LevelManagementTest, EveryMaterialTheTableNamesResolves) {
  LevelManagement::loadLevel();
  std::set<std::string> names;
  for (const auto& [number, level] : LevelManagement::levelDict) {
    for (const std::string& name : {level->BorderJellyPrefab(), level->PlayerJellyPrefab(), level->ObstacleJellyPrefab()}) {
      names.insert(name);
      const engine::Material* material = engine::Resources::LoadMaterial("Materials/" + name);
      // Stops the test on an unknown name, since the material is dereferenced next. The alpha must
      // be above 0, or the jelly would be drawn invisible.
      ASSERT_NE(material, nullptr) << name << " (level " << number << ")";
      EXPECT_GT(material->color.a, 0.0f) << name;
      EXPECT_LE(material->color.a, 1.0f) << name;
    }
  }
  // 31 levels name three materials each, 93 in all. Level 0 repeats the three of level 13, which
  // leaves 90 different names.
  EXPECT_EQ(names.size(), 90u);  // every one of the 90 materials is used
}

// ---- compliments ----------------------------------------------------------------

TEST_F(LevelManagementTest, ComplimentIsPickedByLevelNumberModuloTheListLength) {
  // The expected texts below hold only for a list of 29: level 30 gives index 1, 40 gives 11, and
  // 58 wraps twice back to 0. Adding a compliment shifts the text of every level from 29 on.
  ASSERT_EQ(LevelManagement::LEVEL_COMPLETED_TEXT.size(), 29u);
  const std::pair<int, std::string_view> cases[] = {
      {0, "Good Job!"},      {7, "Level Completed"}, {28, "Tremendous!"},   {29, "Good Job!"},
      {30, "I like that!"},  {40, "Good for you!"},  {31, "You’re doing fine!"}, {58, "Good Job!"},
  };
  for (const auto& [level, text] : cases) EXPECT_EQ(LevelManagement::complimentFor(level), text) << "level " << level;
}

TEST_F(LevelManagementTest, FourComplimentsUseTheTypographicApostrophe) {
  // Written as bytes so that the check does not depend on how the compiler reads the source file's
  // encoding.
  constexpr std::string_view kRightQuote = "\xE2\x80\x99";  // U+2019 in UTF-8
  std::set<int> withQuote;
  for (int i = 0; i < 29; ++i) {
    const std::string_view text = LevelManagement::LEVEL_COMPLETED_TEXT[i];
    EXPECT_EQ(text.find('\''), std::string_view::npos) << "ASCII apostrophe in " << text;
    if (text.find(kRightQuote) != std::string_view::npos) withQuote.insert(i);
  }
  EXPECT_EQ(withQuote, (std::set<int>{2, 8, 9, 20}));
  // The escape ends at the s, which is not a hexadecimal digit. A letter from a to f in its place
  // would be taken into the escape.
  EXPECT_EQ(LevelManagement::LEVEL_COMPLETED_TEXT[20], "That\xE2\x80\x99s really nice!");
}

TEST_F(LevelManagementTest, TwoComplimentsStandTwice) {
  const auto& texts = LevelManagement::LEVEL_COMPLETED_TEXT;
  EXPECT_EQ(texts[11], "Good for you!");
  EXPECT_EQ(texts[26], texts[11]);
  EXPECT_EQ(texts[23], "Tremendous!");
  EXPECT_EQ(texts[28], texts[23]);
  // 29 entries with two of them repeated leave 27 different texts.
  EXPECT_EQ(std::set<std::string_view>(texts.begin(), texts.end()).size(), 27u);
}

// ---- item unlocks ---------------------------------------------------------------

TEST_F(LevelManagementTest, ItemUnlockListIsInAscendingLevelOrderFiveApart) {
  LevelManagement::getLevel();
  // Pairs of item kind and the first level it appears in. The order is that of the levels, not of
  // the kinds, and the menu's showcase steps through the same unlocks.
  const std::pair<int, int> expected[] = {
      {Defs::IT_Heart, 5},         {Defs::IT_SpeedDown, 10}, {Defs::IT_SpeedUp, 15},
      {Defs::IT_FiveCoinPlus, 20}, {Defs::IT_FiveCoinMinus, 25}, {Defs::IT_Gamble, 30},
      {Defs::IT_X2, 35},           {Defs::IT_Reverse, 40},   {Defs::IT_Random, 45},
  };
  ASSERT_EQ(LevelManagement::levelItemList.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(LevelManagement::levelItemList[i], expected[i]) << "entry " << i;
    EXPECT_EQ(LevelManagement::levelItemDict.at(expected[i].first), expected[i].second);
  }
  // Coins have no unlock entry at all, so itemUnlocked has to answer true for a kind it does not
  // find here, even at level 0.
  EXPECT_EQ(LevelManagement::levelItemDict.count(Defs::IT_Coin), 0u);
}

// No lookup runs before these checks, so itemUnlocked must give the right answer with a registry
// that starts empty. Most kinds are tried on both sides of their limit, such as 29 and 30 for
// IT_Gamble.
TEST_F(LevelManagementTest, ItemsAppearFromTheirFirstLevelOn) {
  struct Case {
    int kind;
    int level;
    bool unlocked;
  };
  const Case cases[] = {
      {Defs::IT_Gamble, 29, false}, {Defs::IT_Gamble, 30, true}, {Defs::IT_Heart, 4, false},
      {Defs::IT_Heart, 5, true},    {Defs::IT_Random, 44, false}, {Defs::IT_Random, 45, true},
      {Defs::IT_Coin, 0, true},     {Defs::IT_Coin, 1, true},     // coins are never locked
  };
  for (const Case& test : cases)
    EXPECT_EQ(LevelManagement::itemUnlocked(test.kind, test.level), test.unlocked)
        << "kind " << test.kind << " in level " << test.level;
}

// ---- fog palette -----------------------------------------------------------------

TEST_F(LevelManagementTest, FogPaletteCyclesThroughEightColoursAndStartsOver) {
  const char* palette[] = {"#7865C8", "#C865BE", "#65C8C4", "#AB8E00", "#EA7F2B", "#9065E0", "#65D0E0", "#3EFF57"};
  EXPECT_EQ(LevelManagement::colorArrayIndex, -1);
  // The cursor starts at -1 and is moved before the colour is read, so the first call gives entry
  // 0. 17 calls are two rounds of eight and one more, which leaves the cursor at 0.
  for (int call = 0; call < 17; ++call) EXPECT_EQ(LevelManagement::GetFogColor(), palette[call % 8]) << "call " << call + 1;
  EXPECT_EQ(LevelManagement::colorArrayIndex, 0);
}

TEST_F(LevelManagementTest, FogPaletteRecoversFromACursorOutOfRange) {
  // Merely adding one would give index -6 here and 101 below, both outside the palette. A cursor
  // out of range starts over at the first colour instead.
  LevelManagement::colorArrayIndex = -7;
  EXPECT_EQ(LevelManagement::GetFogColor(), "#7865C8");
  LevelManagement::colorArrayIndex = 100;
  EXPECT_EQ(LevelManagement::GetFogColor(), "#7865C8");
}

// ---- the current level -------------------------------------------------------------

TEST_F(LevelManagementTest, EmptyStorePlaysLevelOne) {
  const auto level = LevelManagement::getLevel();
  EXPECT_EQ(level->LevelNumber(), 1);
  // The table's speed, not the saved one: lastSpeed reads as 10 in an empty store but plays no
  // part while the table holds the level.
  EXPECT_FLOAT_EQ(level->Speed(), 5.0f);
  EXPECT_EQ(level->CoinCount(), 15);
  EXPECT_EQ(level->FogColor(), "#E3E59E");
  EXPECT_EQ(level->TextColor(), level->TextBorderColor());  // both white
}

TEST_F(LevelManagementTest, CurrentLevelFollowsTheSavedLevel) {
  PlayerPrefs::SetInt("level", 5);
  EXPECT_EQ(LevelManagement::getLevel()->LevelNumber(), 5);
  // The store is read again at each lookup, so a changed level takes effect without a reset of the
  // registry.
  PlayerPrefs::SetInt("level", 30);
  EXPECT_EQ(LevelManagement::getLevel(), LevelManagement::levelDict.at(30));  // the table's own record
}

TEST_F(LevelManagementTest, EndlessModeLookupFillsTheTableAndGivesLevelZero) {
  // Made on an empty registry, so this path must fill the table as well. The endless number is not
  // a key of its own but leads to the record of level 0.
  const auto endless = LevelManagement::getLevel(LevelManagement::kEndlessLevelNumber);
  EXPECT_EQ(LevelManagement::levelDict.size(), 31u);
  EXPECT_EQ(endless->LevelNumber(), 0);
  EXPECT_EQ(endless, LevelManagement::getLevel(0));
}

TEST_F(LevelManagementTest, TableLevelsAreSharedRecords) {
  // Compares the pointers, not the contents: callers asking for the same table level hold one
  // record between them.
  EXPECT_EQ(LevelManagement::getLevel(), LevelManagement::getLevel());
  EXPECT_EQ(LevelManagement::getLevel(17), LevelManagement::getLevel(17));
}

TEST_F(LevelManagementTest, LevelsBeyondTheTableGrowFromTheLastCompletion) {
  // Played in order after level 30: what level 30 + k saves leads to the next.
  struct Case {
    int level, lastLevel, lastCoinCount;  // saved progress (speed 11.5 throughout)
    int templateLevel, coinCount;         // the made level
  };
  // A made level is derived from the last completion: number lastLevel + 1, coins lastCoinCount +
  // 5, look of level lastLevel % 31. After level 31 with 55 coins that gives level 32 with 60
  // coins and the look of level 0, and after 61 the look of level 30.
  const Case cases[] = {
      {31, 30,  50, 30,  55},
      {32, 31,  55,  0,  60},
      {33, 32,  60,  1,  65},
      {61, 60, 200, 29, 205},
      {62, 61, 205, 30, 210},
      {63, 62, 210,  0, 215},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE("level " + std::to_string(test.level));
    saveProgress(test.level, test.lastLevel, 11.5f, test.lastCoinCount);
    const auto level = LevelManagement::getLevel();
    EXPECT_EQ(level->LevelNumber(), test.level);
    EXPECT_EQ(level->CoinCount(), test.coinCount);
    EXPECT_FLOAT_EQ(level->Speed(), 11.5f);
    expectSameLook(*level, tableLevel(test.templateLevel));
    // Made levels depend on saved progress that changes, so keeping one in the table would return
    // outdated numbers later.
    EXPECT_EQ(LevelManagement::levelDict.size(), 31u);  // never added to the table
  }
}

TEST_F(LevelManagementTest, LevelBeyondTheTableWithoutASavedCompletion) {
  PlayerPrefs::SetInt("level", 31);
  const auto level = LevelManagement::getLevel();
  // The stored 31 only says that the table has no such level. Everything else comes from the
  // defaults, lastLevel 1, 15 coins and speed 10, which give level 2 with 20 coins and the look of
  // level 1.
  EXPECT_EQ(level->LevelNumber(), 2);
  EXPECT_EQ(level->CoinCount(), 20);
  EXPECT_FLOAT_EQ(level->Speed(), 10.0f);
  expectSameLook(*level, tableLevel(1));
}

TEST_F(LevelManagementTest, MadeLevelsTakeTheirNumberFromTheLastCompletion) {
  saveProgress(31, 40, 12.0f, 70);
  // The number asked for takes no part in the result, not even INT_MIN: with 40 completed the
  // answer is 41, with the look of level 9 since 40 % 31 is 9.
  for (int asked : {31, 500, -2, INT_MIN}) {
    const auto level = LevelManagement::getLevel(asked);
    EXPECT_EQ(level->LevelNumber(), 41) << "asked for " << asked;
    EXPECT_EQ(level->CoinCount(), 75);
    expectSameLook(*level, tableLevel(40 % 31));
  }
}

// Every stored "level" the table does not hold, negatives and the largest
// numbers included, plays the level after the last completion, as read
// without a warning: only "lastLevel" is held back, where the next number
// could not be counted.
TEST_F(LevelManagementTest, EveryStoredLevelOutsideTheTablePlaysTheLevelAfterTheLastCompletion) {
  struct Case {
    int level, lastLevel;
    int played;
  };
  // The pair 0 and 1 is the contrast: 0 is a key of the table and is played as it stands. INT_MAX
  // - 1 is the largest last level that still has a next number, so it passes without being held
  // back.
  const Case cases[] = {
      // stored                played
      {-5,      1,             2},
      {-2,      1,             2},
      {0,       1,             0},  // the table holds level 0
      {INT_MIN, 1,             2},
      {1'000'001, 1'000'000,   1'000'001},
      {INT_MAX, INT_MAX - 1,   INT_MAX},
  };
  std::vector<std::string> warnings;
  engine::Log::setSink([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) warnings.push_back(line);
  });
  for (const Case& test : cases) {
    SCOPED_TRACE("level " + std::to_string(test.level));
    // Makes the warning available again for each case. The list is not cleared in between, so the
    // check after the loop covers all of them.
    jelly::SavedKeys::resetWarningsForTests();
    saveProgress(test.level, test.lastLevel, 10.0f, 15);
    EXPECT_EQ(LevelManagement::getLevel()->LevelNumber(), test.played);
  }
  // The sink refers to the local list, so it has to be removed before the test returns.
  engine::Log::setSink({});
  // The message is built only when the check fails, and then the list has an entry, so front() is
  // not called on an empty one.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The highest level, reached by hand-editing the store, completes like any
// other: the completion compares the level as it was played, so it is not
// taken for another copy's further progress, and the coin target still grows.
TEST_F(LevelManagementTest, TheHighestLevelCompletesOntoItself) {
  // Both values lead to the same level: INT_MAX - 1 is followed by INT_MAX, and a stored INT_MAX
  // is held back to INT_MAX - 1 first.
  for (int lastLevel : {INT_MAX - 1, INT_MAX}) {
    SCOPED_TRACE("lastLevel " + std::to_string(lastLevel));
    saveProgress(INT_MAX, lastLevel, 11.5f, 500);
    const auto played = LevelManagement::getLevel();
    EXPECT_EQ(played->LevelNumber(), INT_MAX);
    // Saves the level with the coins it was played for, 500 + 5 = 505, and the next lookup adds 5
    // again for 510. The level key stays at INT_MAX, as there is no higher number to move on to.
    jelly::SavedKeys::saveCompletion(played->LevelNumber(), played->Speed(), played->CoinCount());
    EXPECT_EQ(jelly::SavedKeys::level(), INT_MAX);
    EXPECT_EQ(jelly::SavedKeys::lastLevel(), INT_MAX - 1);
    EXPECT_EQ(jelly::SavedKeys::lastCoinCount(), 505) << "the completion was not saved";
    EXPECT_EQ(LevelManagement::getLevel()->CoinCount(), 510);
  }
}

TEST_F(LevelManagementTest, EachLookupBeyondTheTableMakesANewEqualRecord) {
  saveProgress(31, 30, 11.5f, 50);
  const auto first = LevelManagement::getLevel();
  const auto second = LevelManagement::getLevel();
  // The pointers differ while the contents compare equal, so callers must not use identity to
  // recognise a made level, as they can with table levels.
  EXPECT_NE(first, second);
  EXPECT_EQ(*first, *second);
}

TEST_F(LevelManagementTest, ImpossibleSavedProgressIsHeldToAPlayableLevel) {
  // The game never saves these; a store edited by hand may hold them. A
  // last level of 2147483647 would leave no number for the next one, a
  // speed of 0 never ends the level and 3e38 throws the jelly off the track.
  struct Case {
    int lastLevel, lastCoinCount;
    float lastSpeed;
    int number, templateLevel, coinCount;
    float speed;
  };
  // The rows show the limits applied before the usual derivation: lastLevel from 1 to INT_MAX - 1,
  // coins from 1 to 10,000,000, speed from 1 to 25. So -10 coins become 1 and then 6. The last row
  // is within them all: 9998 gives level 9999 with the look of 9998 % 31 = 16.
  const Case cases[] = {
      // stored                       made
      {-5,      15,      11.5f,     2,         1,  20,         11.5f},
      {0,       15,      -1.0f,     2,         1,  20,         1.0f},
      {INT_MAX, INT_MAX, 3e38f,     INT_MAX,   (INT_MAX - 1) % 31, 10'000'005, 25.0f},
      {INT_MIN, -10,     0.0f,      2,         1,  6,          1.0f},
      {9998,    50'000,  11.5f,     9999,      16, 50'005,     11.5f},
  };
  std::vector<std::string> warnings;
  engine::Log::setSink([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) warnings.push_back(line);
  });
  for (const Case& test : cases) {
    SCOPED_TRACE("lastLevel " + std::to_string(test.lastLevel));
    // Both resets are needed: the first lets this case warn at all, and the clear below keeps the
    // warnings of earlier cases out of its count.
    jelly::SavedKeys::resetWarningsForTests();
    warnings.clear();
    saveProgress(31, test.lastLevel, test.lastSpeed, test.lastCoinCount);
    const auto level = LevelManagement::getLevel();
    EXPECT_EQ(level->LevelNumber(), test.number);
    EXPECT_EQ(level->CoinCount(), test.coinCount);
    EXPECT_FLOAT_EQ(level->Speed(), test.speed);
    expectSameLook(*level, tableLevel(test.templateLevel));
    // Works out from the results whether a value was held: an untouched one shows as lastLevel +
    // 1, the same speed and coins + 5. The sums are done in long long because INT_MAX + 1 would
    // overflow an int.
    const bool clamped = test.number != static_cast<long long>(test.lastLevel) + 1 || test.speed != test.lastSpeed ||
                         test.coinCount != static_cast<long long>(test.lastCoinCount) + 5;
    // The INT_MAX row breaks all three limits at once and still gives a single warning.
    EXPECT_EQ(warnings.size(), clamped ? 1u : 0u) << "one warning for values outside the playable range";
  }
  engine::Log::setSink({});
}

}  // namespace
