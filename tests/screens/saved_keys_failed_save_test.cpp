// Saves that fail (a full disk, a failing flush): every change, the coin
// gains above all, reaches the store exactly once when a save finally
// succeeds, and what the game shows meanwhile is what that save will write.
// The failing disk is the real file backend whose temporary cannot be made
// (a directory stands at its name) until the test clears it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_data/saved_keys.h"
#include "platform/prefs.h"
#include "platform/prefs_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using nlohmann::json;
namespace SavedKeys = jelly::SavedKeys;

class FailedSaveTest : public prefstest::PrefsDirTest {
 protected:
  void SetUp() override {
    PrefsDirTest::SetUp();
    fs::create_directories(dir_);
  }
  void diskFails() { fs::create_directory(dir_ / ("prefs.json.tmp-" + std::to_string(::getpid()))); }
  void diskWorks() { fs::remove(dir_ / ("prefs.json.tmp-" + std::to_string(::getpid()))); }
  void otherCopySaves(const json& store) {
    std::ofstream(dir_ / "other.tmp") << store.dump();
    fs::rename(dir_ / "other.tmp", file());
  }
  std::optional<json> onDisk() const {
    if (!fs::exists(file())) return std::nullopt;
    std::ifstream in(file());
    return json::parse(in);
  }
};

json coins(long long total) { return {{"int", json::object()}, {"float", json::object()}, {"string", {{"COIN_COUNT", std::to_string(total)}}}}; }

struct FailedSaveCase {
  const char* what;
  std::optional<long long> storedCoins;      // the file before the run (none: a first start)
  int failingFrames;                         // frames whose save fails, each gaining 7 coins
  std::optional<long long> otherCopyCoins;   // another copy's save while the disk fails
  bool lastSaveAtExit;                       // the disk has room again only at exit
  long long expected;                        // coins on disk and on screen at the end
};

TEST_F(FailedSaveTest, EachGainIsCountedOnceHoweverManySavesFail) {
  const FailedSaveCase cases[] = {
      {"a first start on a full disk", std::nullopt, 3, std::nullopt, false, 28},
      {"saved coins, then a dozen failed saves", 100, 12, std::nullopt, false, 191},
      {"another copy saves while this one fails", 100, 2, 1000, false, 1021},
      {"the disk has room again only at exit", 40, 4, std::nullopt, true, 68},
  };
  for (const FailedSaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file());
    if (c.storedCoins) otherCopySaves(coins(*c.storedCoins));
    const std::optional<json> before = onDisk();
    PlayerPrefs::openDirectory(dir_.string());
    long long shown = c.storedCoins.value_or(0);

    diskFails();
    for (int frame = 0; frame < c.failingFrames; ++frame) {
      SavedKeys::addCoins(7);
      shown += 7;
      PlayerPrefs::Save();
      EXPECT_EQ(SavedKeys::parsedCoinCount(), shown) << "frame " << frame << ": the game shows a gain twice";
    }
    EXPECT_EQ(onDisk(), before) << "a failed save wrote something";
    if (c.otherCopyCoins) otherCopySaves(coins(*c.otherCopyCoins));

    diskWorks();
    if (c.lastSaveAtExit) {
      PlayerPrefs::SaveAtExit();
    } else {
      SavedKeys::addCoins(7);
      PlayerPrefs::Save();
    }
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(SavedKeys::parsedCoinCount(), c.expected);
    ASSERT_TRUE(onDisk());
    EXPECT_EQ((*onDisk())["string"]["COIN_COUNT"], std::to_string(c.expected));
    // The warning's promise: the values were kept in memory, once each.
    bool warned = false;
    for (const std::string& w : warnings_) warned |= w.find("keeping the saved keys in memory") != std::string::npos;
    EXPECT_TRUE(warned);
    PlayerPrefs::useMemory();
    warnings_.clear();
  }
}

}  // namespace
