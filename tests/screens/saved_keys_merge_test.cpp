// Two copies of the game on one data directory (a second window): what this
// copy saves is merged onto what the other copy saved meanwhile, key by key,
// and the menu shows the other copy's progress. The other copy is played by
// replacing prefs.json the way a save does.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_data/saved_keys.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/prefs_fixture.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "scenes/scene_registry.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using nlohmann::json;
namespace SavedKeys = jelly::SavedKeys;

class SavedKeysMergeTest : public prefstest::PrefsDirTest {
 protected:
  void SetUp() override {
    PrefsDirTest::SetUp();
    // The other copy's file is written here before the store is opened, so the directory has to
    // exist already.
    fs::create_directories(dir_);
  }

  // The other copy's save: a whole new file renamed into place.
  void otherCopySaves(const json& store) {
    const fs::path temp = dir_ / "other-copy.tmp";
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before it is renamed. The rename then replaces the store in one step, within
    // one directory.
    std::ofstream(temp) << store.dump();
    fs::rename(temp, file());
  }

  // Reads the file directly, not through PlayerPrefs, so the checks see what was really written. A
  // missing or malformed file makes the parse throw.
  json onDisk() const {
    std::ifstream in(file());
    return json::parse(in);
  }
};

struct MergeCase {
  const char* what;
  json otherCopy;                    // what the other copy saved after this one started
  std::function<void()> thisCopy;    // what this copy then did
  // Lists just the keys that matter to the case; other keys in the saved file are not compared.
  json expected;                     // keys of the merged store, by section
};

TEST_F(SavedKeysMergeTest, ASaveCarriesOnlyThisCopysChangesOntoTheNewestValues) {
  const json started = {{"int", {{"level", 3}, {"lastLevel", 2}, {"lastCoinCount", 20}}},
                        {"float", {{"lastSpeed", 6.0}}},
                        {"string", {{"COIN_COUNT", "55"}}}};
  // Every value is ahead of `started`, and bestDistance is a key this copy did not see when it
  // opened the store. A result built on stale values is therefore easy to tell: 7 coins must give
  // 415 + 7 = 422, not 55 + 7 = 62.
  const json further = {{"int", {{"level", 14}, {"lastLevel", 13}, {"lastCoinCount", 35}, {"bestDistance", 900}}},
                        {"float", {{"lastSpeed", 8.5}}},
                        {"string", {{"COIN_COUNT", "415"}}}};
  // A completion of level 3 would set level 4, below the other copy's 14, so its speed and coin
  // count are dropped along with it. A completion of level 20 sets 21 and replaces the whole
  // group. In the INT32_MAX row, adding one would overflow, so the level is held at the highest
  // one.
  const MergeCase cases[] = {
      {"a music toggle keeps the other copy's progress and keys", further,
       [] { SavedKeys::setAudioStatus(false); },
       {{"int", {{"level", 14}, {"lastLevel", 13}, {"bestDistance", 900}, {"AudioStatus", 0}}},
        {"string", {{"COIN_COUNT", "415"}}}}},
      {"a coin saving adds its gain to the newest total", further,
       [] { SavedKeys::addCoins(7); },
       {{"int", {{"level", 14}}}, {"string", {{"COIN_COUNT", "422"}}}}},
      {"a completion never lowers a level another copy raised", further,
       [] { SavedKeys::saveCompletion(3, 6.5f, 25); },
       {{"int", {{"level", 14}, {"lastLevel", 13}, {"lastCoinCount", 35}}}, {"float", {{"lastSpeed", 8.5}}}}},
      {"a completion past the other copy's level is saved whole", further,
       [] { SavedKeys::saveCompletion(20, 11.0f, 45); },
       {{"int", {{"level", 21}, {"lastLevel", 20}, {"lastCoinCount", 45}}}, {"float", {{"lastSpeed", 11.0}}}}},
      {"a reset still lowers it, and keeps the rest", further,
       [] { SavedKeys::resetProgress(); },
       {{"int", {{"level", 1}, {"lastLevel", 13}, {"bestDistance", 900}}}, {"string", {{"COIN_COUNT", "0"}}}}},
      {"an endless best never lowers another copy's further best", further,
       [] { SavedKeys::raiseBestDistance(400); },
       {{"int", {{"bestDistance", 900}, {"level", 14}}}}},
      {"an endless best past the other copy's is saved", further,
       [] { SavedKeys::raiseBestDistance(1200); },
       {{"int", {{"bestDistance", 1200}, {"level", 14}}}}},
      {"a completion at the last playable level stays within it", further,
       [] { SavedKeys::saveCompletion(INT32_MAX, 11.5f, 100); },
       {{"int", {{"level", SavedKeys::kHighestLevel}, {"lastLevel", SavedKeys::kHighestLevel - 1}}}}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.what);
    otherCopySaves(started);
    PlayerPrefs::openDirectory(dir_.string());
    // The order matters: this copy has opened the store at level 3 with 55 coins, and the file
    // moves on before it makes its own change, so the save must merge.
    otherCopySaves(c.otherCopy);
    c.thisCopy();
    PlayerPrefs::Save();

    const json saved = onDisk();
    for (const auto& [section, keys] : c.expected.items())
      for (const auto& [key, value] : keys.items())
        EXPECT_EQ(saved[section][key], value) << section << "." << key << " in " << saved.dump();
    // Compares the entire store, so the values held in memory must have taken in the other copy's
    // keys as well.
    EXPECT_EQ(json::parse(PlayerPrefs::serialize()), saved) << "this copy reads what was saved";
    // Leaves the directory, so that the next row can write its starting file and open the store
    // afresh.
    PlayerPrefs::useMemory();
  }
}

TEST_F(SavedKeysMergeTest, AFrameOfChangesIsOneReplaceAndAnIdleFrameWritesNothing) {
  PlayerPrefs::openDirectory(dir_.string());
  SavedKeys::addCoins(5);
  SavedKeys::saveCompletion(4, 7.5f, 25);
  EXPECT_FALSE(fs::exists(file())) << "nothing is written before the end of the frame";
  // The end of the frame saves both pending changes together: completing level 4 stores level 5,
  // and 5 coins are added to none.
  engine::Engine::frame(1.0f / 60);
  const auto written = fs::last_write_time(file());
  const json saved = onDisk();
  EXPECT_EQ(saved["int"]["level"], 5);
  EXPECT_EQ(saved["string"]["COIN_COUNT"], "5");
  // Moves the file's time back an hour, because a rewrite soon after the first could otherwise
  // carry the same timestamp on a coarse clock and go unnoticed.
  fs::last_write_time(file(), written - std::chrono::hours(1));
  engine::Engine::frame(1.0f / 60);
  EXPECT_EQ(fs::last_write_time(file()), written - std::chrono::hours(1)) << "an idle frame rewrote the store";
}

TEST_F(SavedKeysMergeTest, TheMenuShowsTheLevelAnotherCopyReached) {
  otherCopySaves({{"int", {{"level", 3}}}, {"float", json::object()}, {"string", json::object()}});
  PlayerPrefs::openDirectory(dir_.string());
  // This fixture does not set up the engine, so the test resets it, registers the scenes and loads
  // the menu in that order, and undoes it at the end.
  engine::Engine::reset();
  jelly::registerScenes();
  engine::SceneManager::loadNow(jelly::kMenuScene);
  for (int i = 0; i < 3; ++i) engine::Engine::frame(1.0f / 60);
  auto levelText = [] { return engine::Find("levelText").GetComponent<engine::Text>()->text; };
  EXPECT_EQ(levelText(), "3");

  // This copy has changed nothing, so the new level has to come from the menu noticing the
  // replaced file within a single frame, not from a merge during a save.
  otherCopySaves({{"int", {{"level", 14}, {"lastLevel", 13}}}, {"float", json::object()}, {"string", json::object()}});
  engine::Engine::frame(1.0f / 60);
  EXPECT_EQ(levelText(), "14");

  // The engine and the scene registry are global, so they are emptied for the tests that follow.
  engine::Engine::reset();
  engine::SceneManager::clearRegistry();
}

}  // namespace
