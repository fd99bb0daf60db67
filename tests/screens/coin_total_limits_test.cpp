// The coin total at the edges of its range: a saving never writes a total
// the game would refuse to read back (and so count as 0) at the next launch.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "game_data/saved_keys.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {

namespace SavedKeys = jelly::SavedKeys;

// Runs the coin total through read, add and write against in-memory preferences, where it is
// stored as text: a sum outside the 32-bit range is held at the nearer limit, and unreadable text
// counts as 0.
class CoinTotalLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::useMemory();
    SavedKeys::resetWarningsForTests();
    engine::Log::setPrintLevel(engine::LogLevel::Exception);
  }
  void TearDown() override {
    engine::PlayerPrefs::useMemory();
    // The print level outlives the fixture, so it is put back for the tests that follow.
    engine::Log::setPrintLevel(engine::LogLevel::Info);
  }
};

TEST_F(CoinTotalLimitsTest, ASavingPastThe32BitRangeStaysAtTheLimit) {
  constexpr long long kMax = std::numeric_limits<int32_t>::max();
  constexpr long long kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* stored;
    long long added;
    const char* written;
  };
  // 2147483640 + 7 lands exactly on the upper limit; + 50 would be 2147483690 and is held at
  // 2147483647.
  const Case cases[] = {
      {"2147483640", 5, "2147483645"},
      {"2147483640", 7, "2147483647"},
      {"2147483640", 50, "2147483647"},
      {"2147483647", 1, "2147483647"},
      {"-2147483640", -50, "-2147483648"},
  };
  for (const Case& c : cases) {
    engine::PlayerPrefs::SetString("COIN_COUNT", c.stored);
    // The addend is 64-bit, so the sum cannot wrap before setCoinCount limits it.
    SavedKeys::setCoinCount(SavedKeys::parsedCoinCount() + c.added);
    EXPECT_EQ(SavedKeys::coinCount(), c.written) << c.stored << " + " << c.added;
    bool valid = false;
    const long long back = SavedKeys::parsedCoinCount(&valid);
    EXPECT_TRUE(valid) << c.written;
    EXPECT_GE(back, kMin);
    EXPECT_LE(back, kMax);
  }
}

TEST_F(CoinTotalLimitsTest, ABadTotalIsReplacedByTheRunsCoinsNotWrittenBack) {
  // 99999999999 is all digits but beyond 32 bits: on reading it is refused, not clamped.
  for (const char* bad : {"abc", "99999999999", "1e5", "0x10", "\xff\xfe"}) {
    engine::PlayerPrefs::SetString("COIN_COUNT", bad);
    // Starts true, so only the parse can make the check below pass.
    bool valid = true;
    SavedKeys::setCoinCount(SavedKeys::parsedCoinCount(&valid) + 3);
    EXPECT_FALSE(valid) << bad;
    EXPECT_EQ(SavedKeys::coinCount(), "3") << bad;
  }
}

}  // namespace
