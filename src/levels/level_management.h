// The level registry: the built-in table of levels 0 to 30, the compliments
// shown on completion, the levels from which each track item kind unlocks,
// and the choice of the current level from the saved progress. Static only.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "levels/level.h"

namespace jelly {

class LevelManagement {
 public:
  LevelManagement() = default;  // every member is static; an instance holds nothing

  // The asked-for level number that stands for the endless mode; it plays level 0.
  static constexpr int kEndlessLevelNumber = -1;

  // The built-in levels by number, filled by the first lookup and shared read-only.
  static std::map<int, std::shared_ptr<Level>> levelDict;
  // Cursor of the fog palette; -1 until the first GetFogColor().
  static int colorArrayIndex;

  // Kept with the compliments; the pick uses the length of the list itself.
  static constexpr int LEVEL_COMPLETED_LENGTH = 10;
  static const std::array<std::string_view, 29> LEVEL_COMPLETED_TEXT;

  // (item kind, first level number where it may appear), in ascending level order.
  static std::vector<std::pair<int, int>> levelItemList;
  // The same pairs keyed by item kind. Coins have no entry: they are never locked.
  static std::map<int, int> levelItemDict;

  // Fills the level table and the unlock list and map; does nothing once filled.
  static void loadLevel();

  // The level to play next, as saved under the progress (level 1 when none).
  static std::shared_ptr<const Level> getLevel();
  // The record for a number: -1 gives level 0 (endless mode), table numbers give
  // the shared record, any other number a new level made from the saved progress.
  static std::shared_ptr<const Level> getLevel(int levelNumber);

  // The next colour of the fixed eight-colour fog palette, wrapping around.
  static std::string GetFogColor();

  // The compliment shown when `levelNumber` is completed.
  static std::string_view complimentFor(int levelNumber);
  // Whether items of `itemKind` may appear in level `levelNumber`.
  static bool itemUnlocked(int itemKind, int levelNumber);

  // Empties the table, the unlock list and map, and resets the palette cursor.
  // For tests only; the game never calls it.
  static void resetForTests();
};

}  // namespace jelly
