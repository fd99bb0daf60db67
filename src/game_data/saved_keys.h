// The game's saved state: the keys of the persistent store, declared once
// below with their type and the value a never-written key reads as. Every
// other file goes through the typed accessors here, never through key strings.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace jelly::SavedKeys {

enum class ValueType { Int, Float, String };

enum class Key {
  Level, LastLevel, LastSpeed, LastCoinCount, InfiniteLevel, AudioStatus, SoundStatus, Score, CoinCount,
  BestDistance
};

struct Description {
  Key key;
  std::string_view name;         // the key in the store
  ValueType type;                // the only type the key is read and written as
  std::string_view defaultText;  // what a never-written key reads as
  std::string_view meaning;
};

inline constexpr std::array<Description, 10> kSavedKeys = {{
    // key               name             type               default meaning
    {Key::Level,         "level",         ValueType::Int,    "1",    "number of the level to play next"},
    {Key::LastLevel,     "lastLevel",     ValueType::Int,    "1",    "number of the last completed level; base of levels beyond the table"},
    {Key::LastSpeed,     "lastSpeed",     ValueType::Float,  "10",   "speed of the last completed level"},
    {Key::LastCoinCount, "lastCoinCount", ValueType::Int,    "15",   "coin target of the last completed level"},
    {Key::InfiniteLevel, "infiniteLevel", ValueType::Int,    "0",    "-1 selects the endless mode, any other value the numbered levels"},
    {Key::AudioStatus,   "AudioStatus",   ValueType::Int,    "1",    "music on (any value but 0) or off (0)"},
    {Key::SoundStatus,   "SoundStatus",   ValueType::Int,    "1",    "sound effects on (any value but 0) or off (0)"},
    {Key::Score,         "Score",         ValueType::Int,    "0",    "score of the last run that ended in a crash"},
    {Key::CoinCount,     "COIN_COUNT",    ValueType::String, "",     "total coins over all launches, in decimal; empty counts as 0"},
    {Key::BestDistance,  "bestDistance",  ValueType::Int,    "0",    "furthest distance of an endless run, in whole units"},
}};

// What the game can play: progress read from the store is held within these
// bounds, with one warning per process. "level" is not held at all: every
// number is a level (one the table does not hold is made from the last
// completion). The last completed level stays below the highest number, so
// that the level after it can still be counted; a speed of 0 never ends a
// level.
struct PlayableRange {
  Key key;
  double lowest;
  double highest;
};

inline constexpr int kHighestLevel = std::numeric_limits<int32_t>::max();
inline constexpr std::array<PlayableRange, 3> kPlayableRanges = {{
    // key               lowest  highest
    {Key::LastLevel,     1,      kHighestLevel - 1},
    {Key::LastSpeed,     1,      25},
    {Key::LastCoinCount, 1,      10'000'000},
}};

// The value of "infiniteLevel" that selects the endless mode, and the one that
// selects the numbered levels.
inline constexpr int kEndlessMode = -1;
inline constexpr int kNumberedLevels = 0;

int level();
void setLevel(int levelNumber);

int lastLevel();
void setLastLevel(int levelNumber);

// A stored value that is not a finite number reads as the default.
float lastSpeed();
void setLastSpeed(float speed);

int lastCoinCount();
void setLastCoinCount(int coinCount);

int infiniteLevel();
void setInfiniteLevel(int mode);

// Booleans are saved as 1 and 0; every stored value but 0 reads as true.
bool audioStatus();
void setAudioStatus(bool on);
bool soundStatus();
void setSoundStatus(bool on);

int score();
void setScore(int score);

int bestDistance();
void setBestDistance(int distance);
// Saves `distance` as the best unless the newest stored best (another copy's
// included) is already further.
void raiseBestDistance(int distance);

// The coin total as stored (its text, "" when never written).
std::string coinCount();
void setCoinCount(const std::string& decimalText);
// Writes `total` in decimal, held within 32 bits so that it always reads back.
void setCoinCount(long long total);
// The coin total as a number: "" counts as 0; a decimal integer within 32 bits
// gives its value; anything else gives 0, sets *wasValid false and warns in the
// log (once per process). Never throws.
long long parsedCoinCount(bool* wasValid = nullptr);

// --- saved in one piece, merged onto what other copies of the game saved ---

// A completed level: "level" ← levelNumber + 1 and the three "last" keys,
// together, the level held within the playable range as it was for play
// (the highest level completes onto itself). If another copy has meanwhile
// saved a higher "level", its progress is kept whole instead.
void saveCompletion(int levelNumber, float speed, int coinCount);
// The menu's progress reset: "level" ← 1 and "COIN_COUNT" ← "0", together.
void resetProgress();
// Adds `gain` coins to the newest stored total (another copy's coins stay).
void addCoins(long long gain);

// The keys as read with their defaults: numbers as JSON numbers,
// "COIN_COUNT" as its text.
nlohmann::json savedKeysReport();

// Re-arms the once-per-process warnings (tests only; the game never calls it).
void resetWarningsForTests();

}  // namespace jelly::SavedKeys
