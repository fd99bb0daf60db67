/*
 * Reads and writes the game's progress and settings in engine::PlayerPrefs, taking each key's name
 * and default from kSavedKeys. Simple accessors handle one key through the small read and write
 * helpers. Updates that depend on what is already stored, or that change several keys together,
 * run inside one PlayerPrefs::Change callback and work on the data it hands them. The
 * last-completion values are clamped when read, and the coin total is kept as text that is parsed
 * on demand.
 */
#include "game_data/saved_keys.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/prefs.h"

namespace jelly::SavedKeys {

namespace {

constexpr std::string_view kLogTag = "SavedKeys";

// Uses the key's numeric value as the row index, which holds only while the table is in Key order;
// the static_assert below stops the build otherwise.
constexpr const Description& describe(Key key) { return kSavedKeys[static_cast<std::size_t>(key)]; }

// An optional minus sign and at least one digit, nothing else; false on
// anything else or on a value beyond 64 bits.
constexpr bool parseDecimal(std::string_view text, long long& value) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return false;
  long long magnitude = 0;
  for (char digit : text) {
    if (digit < '0' || digit > '9') return false;
    const int d = digit - '0';
    // Tests before multiplying, so the accumulation cannot overflow: at 922337203685477580 a next
    // digit of 7 still passes, while 8 is refused.
    if (magnitude > (std::numeric_limits<long long>::max() - d) / 10) return false;
    magnitude = magnitude * 10 + d;
  }
  // The output is written only on success, so a caller's initial value survives a failed parse.
  value = negative ? -magnitude : magnitude;
  return true;
}

constexpr bool fitsInt(long long value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// Defaults of number keys are written as whole decimal numbers.
constexpr int defaultNumber(Key key) {
  // The parse result can be ignored because tableWellFormed has checked every number default at
  // compile time. Float keys go through here too, so their defaults must also be whole numbers.
  long long value = 0;
  parseDecimal(describe(key).defaultText, value);
  return static_cast<int>(value);
}

constexpr bool tableWellFormed() {
  for (std::size_t i = 0; i < kSavedKeys.size(); ++i) {
    const Description& entry = kSavedKeys[i];
    if (static_cast<std::size_t>(entry.key) != i || entry.name.empty()) return false;
    long long value = 0;
    if (entry.type != ValueType::String && !(parseDecimal(entry.defaultText, value) && fitsInt(value))) {
      return false;
    }
  }
  return true;
}
static_assert(tableWellFormed(), "saved keys: rows in Key order, number defaults written as whole numbers");

// Each kind of bad stored value is reported once per process, not every read.
bool warnedCoinCount = false;
bool warnedLastSpeed = false;
bool warnedOutOfRange = false;

// The flag is taken by reference, so each kind of problem is silenced separately and one warning
// does not hide another kind.
void warnOnce(bool& warned, const std::string& message) {
  if (warned) return;
  warned = true;
  engine::Log::warn(kLogTag, message);
}

int readInt(Key key) {
  const Description& entry = describe(key);
  return engine::PlayerPrefs::GetInt(entry.name, defaultNumber(key));
}

void writeInt(Key key, int value) { engine::PlayerPrefs::SetInt(describe(key).name, value); }

// A key without a row in kPlayableRanges throws, so a new caller of playable needs a range added
// first.
const PlayableRange& rangeOf(Key key) {
  for (const PlayableRange& range : kPlayableRanges)
    if (range.key == key) return range;
  throw std::logic_error("saved keys: no playable range for this key");
}

// Compares in double, which represents every 32-bit int and float exactly, so a value in range
// comes back unchanged. A stored speed of 40 comes back as 25 with a warning, and the store itself
// is not corrected. All ranged keys share one warning flag: after the first report, later ones are
// clamped silently.
template <class Number>
Number playable(Key key, Number stored) {
  const PlayableRange& range = rangeOf(key);
  const double held = std::clamp(static_cast<double>(stored), range.lowest, range.highest);
  if (held == static_cast<double>(stored)) return stored;
  warnOnce(warnedOutOfRange, "stored \"" + std::string(describe(key).name) + "\" (" + std::to_string(stored) +
                                 ") is outside what the game can play; using " + std::to_string(Number(held)));
  return static_cast<Number>(held);
}

// Declared ahead because the coin accessors use these before their definitions further down.
long long parsedCoinText(const std::string& text, bool* wasValid);
long long coinsIn(const engine::PrefsData& data);
std::string coinText(long long total);

float readFloat(Key key) {
  const Description& entry = describe(key);
  return engine::PlayerPrefs::GetFloat(entry.name, static_cast<float>(defaultNumber(key)));
}

std::string readString(Key key) {
  const Description& entry = describe(key);
  return engine::PlayerPrefs::GetString(entry.name, entry.defaultText);
}

}  // namespace

int level() { return readInt(Key::Level); }
void setLevel(int levelNumber) { writeInt(Key::Level, levelNumber); }

// The range is applied on reading only; the setter stores whatever number it is given.
int lastLevel() { return playable(Key::LastLevel, readInt(Key::LastLevel)); }
void setLastLevel(int levelNumber) { writeInt(Key::LastLevel, levelNumber); }

float lastSpeed() {
  const float speed = readFloat(Key::LastSpeed);
  // Non-finite values must be caught before playable, since clamping a NaN leaves it a NaN and an
  // infinity would become a range limit instead of the default.
  if (std::isfinite(speed)) return playable(Key::LastSpeed, speed);
  warnOnce(warnedLastSpeed, "stored \"lastSpeed\" is not a finite number; using the default");
  return static_cast<float>(defaultNumber(Key::LastSpeed));
}
void setLastSpeed(float speed) { engine::PlayerPrefs::SetFloat(describe(Key::LastSpeed).name, speed); }

int lastCoinCount() { return playable(Key::LastCoinCount, readInt(Key::LastCoinCount)); }
void setLastCoinCount(int coinCount) { writeInt(Key::LastCoinCount, coinCount); }

int infiniteLevel() { return readInt(Key::InfiniteLevel); }
void setInfiniteLevel(int mode) { writeInt(Key::InfiniteLevel, mode); }

bool audioStatus() { return readInt(Key::AudioStatus) != 0; }
void setAudioStatus(bool on) { writeInt(Key::AudioStatus, on ? 1 : 0); }
bool soundStatus() { return readInt(Key::SoundStatus) != 0; }
void setSoundStatus(bool on) { writeInt(Key::SoundStatus, on ? 1 : 0); }

int score() { return readInt(Key::Score); }
void setScore(int score) { writeInt(Key::Score, score); }

int bestDistance() { return readInt(Key::BestDistance); }
void setBestDistance(int distance) { writeInt(Key::BestDistance, distance); }
void raiseBestDistance(int distance) {
  engine::PlayerPrefs::Change([distance](engine::PrefsData& d) {
    const std::string_view name = describe(Key::BestDistance).name;
    // The comparison uses the data inside the change, not an earlier read. With 120 stored, 90 or
    // 120 writes nothing and 150 replaces it.
    if (distance > d.intOr(name, defaultNumber(Key::BestDistance))) d.setInt(name, distance);
  });
}

std::string coinCount() { return readString(Key::CoinCount); }
void setCoinCount(const std::string& decimalText) {
  engine::PlayerPrefs::SetString(describe(Key::CoinCount).name, decimalText);
}
// A total past the 32-bit range would read back as invalid (and so as 0):
// it stays at the limit instead.
void setCoinCount(long long total) { setCoinCount(coinText(total)); }

long long parsedCoinCount(bool* wasValid) { return parsedCoinText(coinCount(), wasValid); }

namespace {
long long parsedCoinText(const std::string& text, bool* wasValid) {
  long long value = 0;
  // Empty text passes without parsing and leaves the value at 0. "2147483648" parses but fails
  // fitsInt, so it is reported and counted as 0.
  const bool valid = text.empty() || (parseDecimal(text, value) && fitsInt(value));
  if (wasValid != nullptr) *wasValid = valid;
  if (valid) return value;
  constexpr std::size_t kShownLength = 40;  // enough to recognise the value, not a whole tampered file
  warnOnce(warnedCoinCount, "stored \"COIN_COUNT\" is not a decimal integer within 32 bits (\"" +
                                text.substr(0, kShownLength) + "\"); counting it as 0");
  return 0;
}

// Takes the total from the data being changed rather than from coinCount(), so that addCoins adds
// to the same state it writes back.
long long coinsIn(const engine::PrefsData& data) {
  const Description& entry = describe(Key::CoinCount);
  return parsedCoinText(data.stringOr(entry.name, entry.defaultText), nullptr);
}

std::string coinText(long long total) {
  return std::to_string(std::clamp<long long>(total, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}
}  // namespace

void saveCompletion(int levelNumber, float speed, int coinCount) {
  // The next level stays within the playable range, one past the last, so
  // that it is the number compared with what another copy saved.
  const int last = std::clamp(levelNumber, 1, kHighestLevel - 1);
  // Capping the level at kHighestLevel - 1 also keeps last + 1 from overflowing: completing
  // 2147483647 saves 2147483646 as the last level and 2147483647 as the next.
  engine::PlayerPrefs::Change([last, speed, coinCount](engine::PrefsData& d) {
    const Description& levelKey = describe(Key::Level);
    // Must come before the writes, so that either all four keys change or none do. Finishing level
    // 3 with "level" at 7 saves nothing; with "level" at 4 it saves again, refreshing the speed
    // and coin target.
    if (d.intOr(levelKey.name, defaultNumber(Key::Level)) > last + 1) return;  // another copy got further
    d.setFloat(describe(Key::LastSpeed).name, speed);
    d.setInt(describe(Key::LastLevel).name, last);
    d.setInt(describe(Key::LastCoinCount).name, coinCount);
    d.setInt(levelKey.name, last + 1);
  });
}

// Only these two keys change; the last-completion values, score, best distance and settings keep
// what they had.
void resetProgress() {
  engine::PlayerPrefs::Change([](engine::PrefsData& d) {
    d.setInt(describe(Key::Level).name, 1);
    d.setString(describe(Key::CoinCount).name, "0");
  });
}

void addCoins(long long gain) {
  // The sum is made in 64 bits and then clamped: 2147483640 plus 100 is stored as 2147483647. If
  // the stored text is invalid it counts as 0, so the new total is just the gain.
  engine::PlayerPrefs::Change(
      [gain](engine::PrefsData& d) { d.setString(describe(Key::CoinCount).name, coinText(coinsIn(d) + gain)); });
}

nlohmann::json savedKeysReport() {
  nlohmann::json report = nlohmann::json::object();
  // Reads through the raw helpers, not the public accessors, so an out-of-range speed of 40 is
  // reported as 40 and triggers no warning.
  for (const Description& entry : kSavedKeys) {
    switch (entry.type) {
      case ValueType::Int: report[std::string(entry.name)] = readInt(entry.key); break;
      case ValueType::Float: report[std::string(entry.name)] = readFloat(entry.key); break;
      case ValueType::String: report[std::string(entry.name)] = readString(entry.key); break;
    }
  }
  return report;
}

void resetWarningsForTests() {
  warnedCoinCount = false;
  warnedLastSpeed = false;
  warnedOutOfRange = false;
}

}  // namespace jelly::SavedKeys
