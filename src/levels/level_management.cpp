/*
 * Turns a level number or a piece of saved progress into level data. Constant tables are copied
 * into static containers by loadLevel(), which getLevel() and itemUnlocked() run when they find
 * levelDict empty; code that reads levelItemList or levelItemDict directly needs one of these
 * calls to have come first. Numbers found in the table share one record, while other numbers get a
 * record assembled from the saved keys and a table row's look. The fog palette and the compliments
 * work without loading.
 */
#include "levels/level_management.h"

#include <iterator>
#include <limits>

#include "game_data/object_type_definitions.h"
#include "game_data/saved_keys.h"
#include "platform/log.h"

namespace jelly {

namespace {

constexpr std::string_view kLogTag = "Levels";

// What every built-in level shares.
constexpr std::string_view kOrbEffect = "false";
constexpr std::string_view kTextBorderColor = "#FFFFFF";

// The views point at string literals, which lets the whole table be a compile-time constant;
// makeTableLevel() copies them into the strings a Level owns.
struct LevelRow {
  int levelNumber;
  std::string_view fogColor;
  float speed;
  std::string_view textColor;
  int coinCount;
  std::string_view borderJellyPrefab;
  std::string_view playerJellyPrefab;
  std::string_view obstacleJellyPrefab;
};

// Level 0 is the endless mode's level: level 13's look at the first levels' pace.
constexpr LevelRow kLevelTable[] = {
    // n  fog        speed  text       coins border     player           obstacle
    { 0, "#D7AFAF",  5.0f, "#55B573", 15, "Jelly03", "JellyPlayer13", "JellyObstacle13"},
    { 1, "#E3E59E",  5.0f, "#FFFFFF", 15, "Jelly07", "JellyPlayer01", "JellyObstacle01"},
    { 2, "#65DCE0",  6.0f, "#0D9557", 20, "Jelly06", "JellyPlayer02", "JellyObstacle02"},
    { 3, "#9065E0",  7.0f, "#8300F1", 20, "Jelly13", "JellyPlayer03", "JellyObstacle03"},
    { 4, "#C865BE",  8.0f, "#55B573", 30, "Jelly04", "JellyPlayer04", "JellyObstacle04"},
    { 5, "#65D0E0",  9.0f, "#D47500", 30, "Jelly14", "JellyPlayer05", "JellyObstacle05"},
    { 6, "#F1F1F1",  9.0f, "#55B573", 30, "Jelly02", "JellyPlayer06", "JellyObstacle06"},
    { 7, "#FDB9B9",  9.5f, "#21C500", 30, "Jelly01", "JellyPlayer07", "JellyObstacle07"},
    { 8, "#C865BE",  9.5f, "#9700C5", 40, "Jelly08", "JellyPlayer08", "JellyObstacle08"},
    { 9, "#65C8C4",  9.5f, "#C000C5", 40, "Jelly09", "JellyPlayer09", "JellyObstacle09"},
    {10, "#AB8E00", 10.0f, "#D700B2", 40, "Jelly10", "JellyPlayer10", "JellyObstacle10"},
    {11, "#FB634B", 10.0f, "#55B573", 40, "Jelly11", "JellyPlayer11", "JellyObstacle11"},
    {12, "#EA7F2B", 10.5f, "#215AD6", 40, "Jelly12", "JellyPlayer12", "JellyObstacle12"},
    {13, "#D7AFAF", 10.5f, "#55B573", 40, "Jelly03", "JellyPlayer13", "JellyObstacle13"},
    {14, "#65C8C4", 11.0f, "#879F00", 40, "Jelly05", "JellyPlayer14", "JellyObstacle14"},
    {15, "#5C54A9", 11.0f, "#B5559D", 40, "Jelly15", "JellyPlayer15", "JellyObstacle15"},
    {16, "#FFD53E", 11.0f, "#B5559D", 50, "Jelly16", "JellyPlayer16", "JellyObstacle16"},
    {17, "#610F8E", 11.5f, "#B5559D", 50, "Jelly17", "JellyPlayer17", "JellyObstacle17"},
    {18, "#259AEC", 11.5f, "#B5559D", 50, "Jelly18", "JellyPlayer18", "JellyObstacle18"},
    {19, "#FF3ECC", 11.5f, "#B5559D", 50, "Jelly19", "JellyPlayer19", "JellyObstacle19"},
    {20, "#F7FF3E", 11.5f, "#B5559D", 50, "Jelly20", "JellyPlayer20", "JellyObstacle20"},
    {21, "#B700C3", 11.5f, "#B5559D", 50, "Jelly21", "JellyPlayer21", "JellyObstacle21"},
    {22, "#C3008D", 11.5f, "#B5559D", 50, "Jelly22", "JellyPlayer22", "JellyObstacle22"},
    {23, "#00C3AA", 11.5f, "#B5559D", 50, "Jelly23", "JellyPlayer23", "JellyObstacle23"},
    {24, "#E93ABB", 11.5f, "#B5559D", 50, "Jelly24", "JellyPlayer24", "JellyObstacle24"},
    {25, "#994ED7", 11.5f, "#B5559D", 50, "Jelly25", "JellyPlayer25", "JellyObstacle25"},
    {26, "#1C53CD", 11.5f, "#B5559D", 50, "Jelly26", "JellyPlayer26", "JellyObstacle26"},
    {27, "#B352CA", 11.5f, "#B5559D", 50, "Jelly27", "JellyPlayer27", "JellyObstacle27"},
    {28, "#CA8C52", 11.5f, "#B5559D", 50, "Jelly28", "JellyPlayer28", "JellyObstacle28"},
    {29, "#3D418E", 11.5f, "#B5559D", 50, "Jelly29", "JellyPlayer29", "JellyObstacle29"},
    {30, "#53299D", 11.5f, "#B5559D", 50, "Jelly30", "JellyPlayer30", "JellyObstacle30"},
};
constexpr int kTableLevels = static_cast<int>(std::size(kLevelTable));

// Levels beyond the table look up their template by a number modulo the
// table's size, which only works while the table holds every number 0..30.
constexpr bool levelsNumberedInOrder() {
  for (int i = 0; i < kTableLevels; ++i) {
    if (kLevelTable[i].levelNumber != i) return false;
  }
  return true;
}
// A skipped or repeated number stops the build. At run time emplace() would silently drop the
// second row of a repeated number, and at() in makeLevelBeyondTable() would throw for a skipped
// one.
static_assert(levelsNumberedInOrder(), "level table rows must be numbered 0, 1, 2, ... in order");

using Defs = ObjectTypeDefinitions;

// The first level counts as unlocked: with 5 for hearts, level 4 has none and level 5 may have
// them.
struct ItemUnlock {
  int itemKind;
  int firstLevel;
};

// Five levels apart, in ascending order (the menu's next-item showcase walks it).
constexpr ItemUnlock kItemUnlocks[] = {
    // kind                    first level
    {Defs::IT_Heart,            5},
    {Defs::IT_SpeedDown,       10},
    {Defs::IT_SpeedUp,         15},
    {Defs::IT_FiveCoinPlus,    20},
    {Defs::IT_FiveCoinMinus,   25},
    {Defs::IT_Gamble,          30},
    {Defs::IT_X2,              35},
    {Defs::IT_Reverse,         40},
    {Defs::IT_Random,          45},
};

// Separate from the fog colours in the level rows; only GetFogColor() steps through it.
constexpr std::string_view kFogPalette[] = {
    "#7865C8", "#C865BE", "#65C8C4", "#AB8E00", "#EA7F2B", "#9065E0", "#65D0E0", "#3EFF57",
};
constexpr int kFogPaletteLength = static_cast<int>(std::size(kFogPalette));

// Modulo that stays in 0..divisor-1 for negative numbers too.
int wrapIndex(int number, int divisor) {
  // The remainder takes the sign of the number in C++, so -1 % 31 is -1 and has to be lifted to
  // 30; 31 gives 0 and 32 gives 1.
  const int remainder = number % divisor;
  return remainder < 0 ? remainder + divisor : remainder;
}

int addWithoutOverflow(int value, int increment) {
  // The sum is formed in a wider type because overflowing an int is undefined. Only the upper end
  // is clamped, which suffices while the callers add positive constants (1 and 5).
  const long long sum = static_cast<long long>(value) + increment;
  return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

std::shared_ptr<Level> makeTableLevel(const LevelRow& row) {
  return std::make_shared<Level>(row.levelNumber, std::string(row.fogColor), row.speed, std::string(kOrbEffect),
                                 std::string(kTextBorderColor), std::string(row.textColor), row.coinCount,
                                 std::string(row.borderJellyPrefab), std::string(row.playerJellyPrefab),
                                 std::string(row.obstacleJellyPrefab));
}

// Keeps the warning to one per run, since each lookup beyond the table checks the saved progress
// again.
bool warnedImpossibleProgress = false;

// The game only ever saves a completed level (1 or more) as the last one; a
// store edited by hand may hold anything, and still gets a playable level.
void checkSavedProgress(int lastLevel) {
  if (lastLevel >= 1 || warnedImpossibleProgress) return;
  warnedImpossibleProgress = true;
  engine::Log::warn(kLogTag, "saved last completed level " + std::to_string(lastLevel) +
                                 " is below 1; the next level is built from it anyway");
}

// The level after the last completed one: its look repeats the table every 31
// levels, its speed is the last level's and it asks for five coins more.
std::shared_ptr<const Level> makeLevelBeyondTable() {
  // The record depends on these saved values alone, not on the number passed to getLevel(): with
  // 33 saved as the last level, asking for 40 also yields level 34.
  const int lastLevel = SavedKeys::lastLevel();
  const float lastSpeed = SavedKeys::lastSpeed();
  const int lastCoinCount = SavedKeys::lastCoinCount();
  checkSavedProgress(lastLevel);

  // The last level, not the new one, picks the look: after level 30 the index is 30, so level 31
  // looks like row 30, and after level 31 the index is 0, so level 32 looks like row 0. The at()
  // relies on getLevel() having filled the table.
  const Level& look = *LevelManagement::levelDict.at(wrapIndex(lastLevel, kTableLevels));
  // Made anew on each call and not stored in levelDict, so the next call follows whatever progress
  // has been saved since. A last target of 50 coins becomes 55.
  return std::make_shared<const Level>(addWithoutOverflow(lastLevel, 1), look.FogColor(), lastSpeed,
                                       look.OrbEffect(), look.TextBorderColor(), look.TextColor(),
                                       addWithoutOverflow(lastCoinCount, 5), look.BorderJellyPrefab(),
                                       look.PlayerJellyPrefab(), look.ObstacleJellyPrefab());
}

}  // namespace

std::map<int, std::shared_ptr<Level>> LevelManagement::levelDict;
int LevelManagement::colorArrayIndex = -1;
std::vector<std::pair<int, int>> LevelManagement::levelItemList;
std::map<int, int> LevelManagement::levelItemDict;

// Four of them use the typographic apostrophe ’ (U+2019).
constinit const std::array<std::string_view, 29> LevelManagement::LEVEL_COMPLETED_TEXT = {
    "Good Job!",            //  0
    "I like that!",         //  1
    "You’re doing fine!",   //  2
    "Good work!",           //  3
    "Great!",               //  4
    "Wonderful!",           //  5
    "Super!",               //  6
    "Level Completed",      //  7
    "That’s right!",        //  8
    "That’s it!",           //  9
    "Congrats!",            // 10
    "Good for you!",        // 11
    "Fantastic!",           // 12
    "Much better!",         // 13
    "Outstanding!",         // 14
    "Beautiful!",           // 15
    "Keep it up!",          // 16
    "Fine!",                // 17
    "Superb!",              // 18
    "Super-Duper!",         // 19
    "That’s really nice!",  // 20
    "Superior work!",       // 21
    "Marvelous!",           // 22
    "Tremendous!",          // 23
    "Nice going!",          // 24
    "Perfect!",             // 25
    "Good for you!",        // 26
    "Cool!",                // 27
    "Tremendous!",          // 28
};

void LevelManagement::loadLevel() {
  // A filled levelDict stands for all three containers, so emptying just the unlock list or map
  // would not get them refilled.
  if (!levelDict.empty()) return;
  for (const LevelRow& row : kLevelTable) levelDict.emplace(row.levelNumber, makeTableLevel(row));

  levelItemList.clear();
  for (const ItemUnlock& unlock : kItemUnlocks) levelItemList.emplace_back(unlock.itemKind, unlock.firstLevel);
  levelItemDict.clear();
  // Built from the list rather than from the constant table, so that the showcase's order and the
  // lookup by kind hold the same pairs.
  for (const auto& [itemKind, firstLevel] : levelItemList) levelItemDict.emplace(itemKind, firstLevel);
}

std::shared_ptr<const Level> LevelManagement::getLevel() { return getLevel(SavedKeys::level()); }

std::shared_ptr<const Level> LevelManagement::getLevel(int levelNumber) {
  if (levelDict.empty()) loadLevel();
  // Has to come before the search: -1 is not a key of the table and would otherwise produce a
  // level from the saved progress.
  if (levelNumber == kEndlessLevelNumber) return levelDict.at(0);
  if (auto found = levelDict.find(levelNumber); found != levelDict.end()) return found->second;
  return makeLevelBeyondTable();
}

std::string LevelManagement::GetFogColor() {
  // The cursor moves before the colour is read, so -1 leads to index 0, 0 to 1, and 7, the last
  // index, back to 0. A cursor outside the palette also restarts at 0, which keeps the array
  // access in range.
  const bool wrapsAround = colorArrayIndex < 0 || colorArrayIndex >= kFogPaletteLength - 1;
  colorArrayIndex = wrapsAround ? 0 : colorArrayIndex + 1;
  return std::string(kFogPalette[colorArrayIndex]);
}

std::string_view LevelManagement::complimentFor(int levelNumber) {
  return LEVEL_COMPLETED_TEXT[wrapIndex(levelNumber, static_cast<int>(LEVEL_COMPLETED_TEXT.size()))];
}

bool LevelManagement::itemUnlocked(int itemKind, int levelNumber) {
  if (levelDict.empty()) loadLevel();
  const auto unlock = levelItemDict.find(itemKind);
  // A kind without an entry counts as unlocked at any level. Below level 5, the lowest first level
  // in the list, every listed kind is locked.
  return unlock == levelItemDict.end() || levelNumber >= unlock->second;
}

void LevelManagement::resetForTests() {
  // Emptying this map is what makes the next lookup load again. Records already handed out stay
  // alive through their shared pointers.
  levelDict.clear();
  levelItemList.clear();
  levelItemDict.clear();
  colorArrayIndex = -1;
  warnedImpossibleProgress = false;
}

}  // namespace jelly
