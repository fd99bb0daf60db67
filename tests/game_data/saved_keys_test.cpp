// The nine saved keys: their names and types in the store, their defaults,
// the coin total's text rules, and the report of the store.
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_data/saved_keys.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {

using engine::PlayerPrefs;
namespace SavedKeys = jelly::SavedKeys;

// A clean store, and every warning of the log collected.
class SavedKeysTest : public ::testing::Test {
 protected:
  // The warn-once state belongs to the process, not to a test, so it is cleared here. Without
  // that, a test expecting one warning could find it already spent by an earlier test.
  void SetUp() override {
    PlayerPrefs::useMemory();
    SavedKeys::resetWarningsForTests();
    // The sink holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed. Lines of other levels are dropped, which lets tests count warnings exactly.
    engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
  }
  // The sink goes first: a line logged after this fixture dies would be pushed into a destroyed
  // vector.
  void TearDown() override {
    engine::Log::setSink({});
    PlayerPrefs::useMemory();
  }

  std::vector<std::string> warnings;
};

TEST_F(SavedKeysTest, AFreshStoreReadsAsANewPlayer) {
  // Level 1, not endless, music and sound on, no score, no coins.
  EXPECT_EQ(SavedKeys::level(), 1);
  EXPECT_EQ(SavedKeys::lastLevel(), 1);
  EXPECT_FLOAT_EQ(SavedKeys::lastSpeed(), 10.0f);
  EXPECT_EQ(SavedKeys::lastCoinCount(), 15);
  // This default is the numbered-levels value, which the report shows as 0; the endless mode is
  // stored as -1.
  EXPECT_EQ(SavedKeys::infiniteLevel(), SavedKeys::kNumberedLevels);
  EXPECT_TRUE(SavedKeys::audioStatus());
  EXPECT_TRUE(SavedKeys::soundStatus());
  EXPECT_EQ(SavedKeys::score(), 0);
  EXPECT_EQ(SavedKeys::coinCount(), "");
  // Starts as false so that the check below passes only if the parser sets the flag itself: an
  // empty total is a valid 0, not a bad one.
  bool valid = false;
  EXPECT_EQ(SavedKeys::parsedCoinCount(&valid), 0);
  EXPECT_TRUE(valid);
  EXPECT_TRUE(warnings.empty());
}

// The values are read back through the store with literal key names, not through the typed
// getters. A key renamed in both setter and getter would still survive a round trip, but would
// lose the progress players have already saved.
TEST_F(SavedKeysTest, WritesLandUnderTheirKeyNamesWithTheirTypes) {
  SavedKeys::setLevel(7);
  SavedKeys::setLastLevel(6);
  SavedKeys::setLastSpeed(9.5f);
  SavedKeys::setLastCoinCount(30);
  SavedKeys::setInfiniteLevel(SavedKeys::kEndlessMode);
  SavedKeys::setAudioStatus(false);
  SavedKeys::setSoundStatus(true);
  SavedKeys::setScore(123);
  SavedKeys::setCoinCount(4567);

  // No setter above writes this value, so a key that was not written, or was written under another
  // type, shows up as -999 instead of passing for a plausible default.
  constexpr int kAbsent = -999;
  EXPECT_EQ(PlayerPrefs::GetInt("level", kAbsent), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("lastLevel", kAbsent), 6);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("lastSpeed", kAbsent), 9.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("lastCoinCount", kAbsent), 30);
  EXPECT_EQ(PlayerPrefs::GetInt("infiniteLevel", kAbsent), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("AudioStatus", kAbsent), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundStatus", kAbsent), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Score", kAbsent), 123);
  EXPECT_EQ(PlayerPrefs::GetString("COIN_COUNT", "absent"), "4567");
}

// The getters do not convert between types: the text "5" is not read as level 5, the integer 3 is
// not widened to a speed of 3.0, and the integer 12 does not become coin text.
TEST_F(SavedKeysTest, AKeyStoredUnderAnotherTypeReadsAsItsDefault) {
  PlayerPrefs::SetString("level", "5");
  PlayerPrefs::SetInt("lastSpeed", 3);
  PlayerPrefs::SetInt("COIN_COUNT", 12);
  EXPECT_EQ(SavedKeys::level(), 1);
  EXPECT_FLOAT_EQ(SavedKeys::lastSpeed(), 10.0f);
  EXPECT_EQ(SavedKeys::coinCount(), "");
}

TEST_F(SavedKeysTest, SettingsReadEveryValueButZeroAsOn) {
  const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {-1, true}, {7, true}};
  for (const auto& [stored, on] : cases) {
    PlayerPrefs::SetInt("AudioStatus", stored);
    PlayerPrefs::SetInt("SoundStatus", stored);
    EXPECT_EQ(SavedKeys::audioStatus(), on) << "stored " << stored;
    EXPECT_EQ(SavedKeys::soundStatus(), on) << "stored " << stored;
  }
}

// A valid total is empty, or an optional minus and digits that fill the whole text and fit 32
// bits. So 2147483647 is kept, while 2147483648, one more, counts as 0 and is flagged, as is a
// text with a space or a plus sign.
TEST_F(SavedKeysTest, CoinTotalText) {
  struct Case {
    const char* stored;
    long long value;
    bool valid;
  };
  const Case cases[] = {
      {"",                         0,           true},
      {"0",                        0,           true},
      {"7",                        7,           true},
      {"-3",                       -3,          true},
      {"2147483647",               2147483647,  true},
      {"-2147483648",              -2147483648LL, true},
      {"2147483648",               0,           false},
      {"99999999999",              0,           false},
      {"999999999999999999999999", 0,           false},
      {"abc",                      0,           false},
      {"12abc",                    0,           false},
      {" 5",                       0,           false},
      {"5 ",                       0,           false},
      {"+5",                       0,           false},
      {"1.5",                      0,           false},
      {"-",                        0,           false},
  };
  for (const Case& test : cases) {
    PlayerPrefs::SetString("COIN_COUNT", test.stored);
    // Starts as the opposite of the expected answer, so a parse that leaves the flag untouched
    // fails in both directions.
    bool valid = !test.valid;
    EXPECT_EQ(SavedKeys::parsedCoinCount(&valid), test.value) << "\"" << test.stored << "\"";
    EXPECT_EQ(valid, test.valid) << "\"" << test.stored << "\"";
  }
}

// The good total comes first to show that it does not use up the warning. The two bad ones then
// fail for different reasons, not a number and too large, yet share one warning that quotes the
// first text.
TEST_F(SavedKeysTest, ABadCoinTotalIsReportedOncePerProcess) {
  PlayerPrefs::SetString("COIN_COUNT", "12");
  SavedKeys::parsedCoinCount();
  EXPECT_TRUE(warnings.empty());

  PlayerPrefs::SetString("COIN_COUNT", "abc");
  SavedKeys::parsedCoinCount();
  PlayerPrefs::SetString("COIN_COUNT", "99999999999");
  SavedKeys::parsedCoinCount();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("COIN_COUNT"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("abc"), std::string::npos) << warnings[0];
}

TEST_F(SavedKeysTest, CoinsAddedToTheTotalReadBackAsDecimalText) {
  SavedKeys::setCoinCount("0");
  SavedKeys::setCoinCount(SavedKeys::parsedCoinCount() + 7);
  EXPECT_EQ(SavedKeys::coinCount(), "7");
  // A total may go below zero: 7 - 10 is stored as "-3" and is not held at 0.
  SavedKeys::setCoinCount(SavedKeys::parsedCoinCount() - 10);
  EXPECT_EQ(SavedKeys::coinCount(), "-3");
}

TEST_F(SavedKeysTest, ASpeedThatIsNotAFiniteNumberReadsAsTheDefault) {
  int readWarnings = 0;
  for (float stored : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    PlayerPrefs::SetFloat("lastSpeed", stored);
    warnings.clear();  // the store's own note about keeping such a value
    EXPECT_FLOAT_EQ(SavedKeys::lastSpeed(), 10.0f);
    readWarnings += static_cast<int>(warnings.size());
  }
  // The count is summed over both bad values, so infinity spends the warning and the NaN after it
  // is replaced by the default silently.
  EXPECT_EQ(readWarnings, 1);  // once per process, not once per read
  PlayerPrefs::SetFloat("lastSpeed", 11.5f);
  EXPECT_FLOAT_EQ(SavedKeys::lastSpeed(), 11.5f);
}

// The set merges equal names, so a name repeated in place of another would leave it short of the
// ten expected.
TEST_F(SavedKeysTest, TheTableNamesDistinctKeys) {
  std::set<std::string_view> names;
  for (const auto& entry : SavedKeys::kSavedKeys) names.insert(entry.name);
  EXPECT_EQ(names, (std::set<std::string_view>{"level", "lastLevel", "lastSpeed", "lastCoinCount", "infiniteLevel",
                                               "AudioStatus", "SoundStatus", "Score", "COIN_COUNT",
                                               "bestDistance"}));
}

TEST_F(SavedKeysTest, ReportOfAFreshStoreGivesEveryDefaultWithItsType) {
  const nlohmann::json expected = {
      {"level", 1},       {"lastLevel", 1},   {"lastSpeed", 10.0}, {"lastCoinCount", 15}, {"infiniteLevel", 0},
      {"AudioStatus", 1}, {"SoundStatus", 1}, {"Score", 0},        {"COIN_COUNT", ""},     {"bestDistance", 0},
  };
  const nlohmann::json report = SavedKeys::savedKeysReport();
  EXPECT_EQ(report, expected) << report.dump();
  // The JSON library compares numbers by value across types, so 10 equals 10.0 and the comparison
  // above cannot tell an integer from a float. The types therefore need checks of their own.
  EXPECT_TRUE(report["level"].is_number_integer());
  EXPECT_TRUE(report["lastSpeed"].is_number_float());
  EXPECT_TRUE(report["COIN_COUNT"].is_string());
}

TEST_F(SavedKeysTest, ReportShowsStoredValuesAsRead) {
  SavedKeys::setLevel(12);
  SavedKeys::setLastSpeed(10.5f);
  SavedKeys::setSoundStatus(false);
  SavedKeys::setCoinCount("250");
  PlayerPrefs::SetString("Score", "not a number");  // wrong type: reads as the default
  const nlohmann::json report = SavedKeys::savedKeysReport();
  EXPECT_EQ(report["level"], 12);
  EXPECT_DOUBLE_EQ(report["lastSpeed"].get<double>(), 10.5);
  EXPECT_EQ(report["SoundStatus"], 0);
  EXPECT_EQ(report["COIN_COUNT"], "250");
  EXPECT_EQ(report["Score"], 0);
  // The report is an object keyed by name, so two table entries with the same name would merge and
  // make it smaller than the table.
  EXPECT_EQ(report.size(), SavedKeys::kSavedKeys.size());
}

}  // namespace
