// The saved-key store against what the outside can do to its file and
// directory beyond the everyday: a file of 100 MB, and a directory that
// cannot be written even when the game runs as root (where chmod does not
// bind, so the check runs in a child process without root's rights).
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/prefs_detail.h"
#include "platform/prefs_fixture.h"
#include "skip_or_fail.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

constexpr uid_t kNobody = 65534;

using prefstest::filesStartingWith;

// These tests write into the directory from the start.
class PrefsAttackTest : public prefstest::PrefsDirTest {
 protected:
  void SetUp() override {
    PrefsDirTest::SetUp();
    fs::create_directories(dir_);
  }
};

TEST_F(PrefsAttackTest, AHundredMegabyteFileIsSetAsideUnreadAndPlayStartsFromDefaults) {
  constexpr std::uintmax_t kSize = 100u << 20;
  {
    // A store's beginning, so only the size gives it away.
    std::ofstream out(file(), std::ios::binary);
    out << R"({"int":{"level":9},"string":{"pad":")";
    const std::string block(1 << 20, 'x');
    while (static_cast<std::uintmax_t>(out.tellp()) + block.size() < kSize) out << block;
    out << R"("}})";
  }
  const std::uintmax_t size = fs::file_size(file());
  ASSERT_GT(size, (99u << 20));

  PlayerPrefs::openDirectory(dir_.string());

  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("larger than"), std::string::npos) << warnings_[0];
  const auto aside = filesStartingWith(dir_, "prefs.json.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(fs::file_size(aside[0]), size) << "the player's file is kept whole";

  PlayerPrefs::SetInt("level", 2);
  PlayerPrefs::Save();
  engine::PrefsData saved;
  std::ifstream in(file(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(engine::parsePrefs(text, saved));
  EXPECT_EQ(saved.ints["level"], 2);
}

// Runs in a child process: gives up root's rights (where the test has them),
// opens the read-only directory and plays on. Exits 0 when all went as it
// should, else names what did not on stderr.
[[noreturn]] void playInReadOnlyDirectory(const fs::path& dir) {
  auto fail = [](const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::_Exit(1);
  };
  if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
    fail("cannot give up root's rights");
  if (::access(dir.c_str(), W_OK) == 0) fail("the directory is still writable");

  int warnings = 0;
  engine::Log::setSink([&](engine::LogLevel level, const std::string&) { warnings += level == engine::LogLevel::Warning; });
  PlayerPrefs::openDirectory(dir.string());
  if (PlayerPrefs::GetInt("level") != 4) fail("the saved values were not read");
  PlayerPrefs::SetInt("level", 5);
  PlayerPrefs::Save();
  PlayerPrefs::SetString("COIN_COUNT", "12");
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("level", 6);
  PlayerPrefs::Save();
  if (PlayerPrefs::GetInt("level") != 6 || PlayerPrefs::GetString("COIN_COUNT") != "12")
    fail("the values were not kept in memory");
  if (warnings != 1) fail("not exactly one warning");
  std::fprintf(stderr, "played on\n");
  std::_Exit(0);
}

TEST_F(PrefsAttackTest, AReadOnlyDirectoryKeepsValuesInMemoryEvenForRoot) {
  PlayerPrefs::openDirectory(dir_.string());
  PlayerPrefs::SetInt("level", 4);
  PlayerPrefs::useMemory();
  // The store is created for its owner only; the child may be "nobody".
  fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  // Readable and searchable by everyone (the child may be "nobody"), writable by no one.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(playInReadOnlyDirectory(dir_), ::testing::ExitedWithCode(0), "played on");

  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_TRUE(filesStartingWith(dir_, "prefs.json.tmp-").empty());
  PlayerPrefs::openDirectory(dir_.string());
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 4) << "the file keeps its last saved value";
}

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Something planted in the data directory before the game starts: a link
// to a file of the player's that must not be written through, or a FIFO
// that nobody will ever write (the game must not wait on it).
struct Planted {
  const char* what;
  std::function<void(const fs::path& dir, const fs::path& victim)> plant;
  bool whileRunning = false;  // planted after the store is opened, before it saves
};

const Planted kPlanted[] = {
    {"a link as the store's temporary",
     [](const fs::path& d, const fs::path& v) { fs::create_symlink(v, d / ("prefs.json.tmp-" + std::to_string(::getpid()))); },
     true},
    {"a link as the analytics log", [](const fs::path& d, const fs::path& v) { fs::create_symlink(v, d / "analytics.jsonl"); }},
    {"a link as the lock", [](const fs::path& d, const fs::path& v) { fs::create_symlink(v, d / "prefs.json.lock"); }},
    {"a FIFO as the store", [](const fs::path& d, const fs::path&) { ::mkfifo((d / "prefs.json").c_str(), 0600); }},
    {"a FIFO as the analytics log", [](const fs::path& d, const fs::path&) { ::mkfifo((d / "analytics.jsonl").c_str(), 0600); }},
    {"a FIFO as the lock", [](const fs::path& d, const fs::path&) { ::mkfifo((d / "prefs.json.lock").c_str(), 0600); }},
};

TEST_F(PrefsAttackTest, PlantedLinksAreNotWrittenThroughAndFifosDoNotHoldTheGame) {
  const fs::path victim = dir_.parent_path() / (dir_.filename().string() + "-victim");
  for (const Planted& planted : kPlanted) {
    SCOPED_TRACE(planted.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(victim) << "the player's own file";
    if (!planted.whileRunning) planted.plant(dir_, victim);

    ::alarm(20);  // a game held by a FIFO ends the test here, not never
    PlayerPrefs::openDirectory(dir_.string());
    engine::setAnalyticsDirectory(dir_.string());
    if (planted.whileRunning) planted.plant(dir_, victim);
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::Save();
    engine::AnalyticsService::progression("start", "World", "Level_7", "Level_Progress");
    PlayerPrefs::useMemory();
    ::alarm(0);

    EXPECT_EQ(contentsOf(victim), "the player's own file");
    PlayerPrefs::openDirectory(dir_.string());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7) << "the save was kept";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    EXPECT_EQ(fs::status(file()).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << "the store is the player's only";
    PlayerPrefs::useMemory();
    engine::setAnalyticsDirectory({});
  }
  fs::remove(victim);
}

// A full disk: the analytics log keeps whole lines only and the warning
// names the reason; the store keeps its last good file.
TEST_F(PrefsAttackTest, AFullDiskLeavesWholeLinesAndTheLastGoodStore) {
  if (::geteuid() != 0) SKIP_OR_FAIL(Root, "mounting a small tmpfs needs root");
  if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") != 0)
    SKIP_OR_FAIL(Root, std::string("cannot mount a tmpfs here: ") + std::strerror(errno));
  struct Unmount {
    fs::path dir;
    ~Unmount() { ::umount(dir.c_str()); }
  } unmount{dir_};

  PlayerPrefs::openDirectory(dir_.string());
  PlayerPrefs::SetInt("level", 4);
  PlayerPrefs::Save();
  const std::string goodStore = contentsOf(file());
  {
    // Nearly a page of lines already, then the disk filled to the last byte.
    std::ofstream log(dir_ / "analytics.jsonl");
    for (int i = 0; i < 40; ++i) log << R"({"service":"progression","status":"start","names":["World","Level_1","Level_Progress"]})" << "\n";
  }
  {
    std::ofstream fill(dir_ / "fill", std::ios::binary);
    const std::string block(4096, 'x');
    while (fill.write(block.data(), block.size())) fill.flush();
  }
  engine::setAnalyticsDirectory(dir_.string());
  for (int i = 0; i < 100; ++i) engine::AnalyticsService::progression("start", "World", "Level_2", "Level_Progress");
  PlayerPrefs::SetInt("level", 5);
  PlayerPrefs::Save();

  std::istringstream lines(contentsOf(dir_ / "analytics.jsonl"));
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_TRUE(nlohmann::json::accept(line)) << "line " << count << " is cut: " << line;
  EXPECT_EQ(contentsOf(dir_ / "analytics.jsonl").back(), '\n');
  ASSERT_EQ(warnings_.size(), 2u);
  EXPECT_NE(warnings_[0].find("No space left on device"), std::string::npos) << warnings_[0];
  EXPECT_EQ(contentsOf(file()), goodStore);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 5) << "play goes on from memory";
  EXPECT_TRUE(filesStartingWith(dir_, "prefs.json.tmp-").empty());
  PlayerPrefs::useMemory();
  engine::setAnalyticsDirectory({});
}

}  // namespace

namespace {

// The store never writes what its reader would refuse: a file of nearly the
// limit is written back compact (not grown past it), and values that would
// take it over the limit are left out, largest first, with a warning, while
// the game's own small keys stay.
TEST_F(PrefsAttackTest, TheStoreNeverWritesAFileItWouldRefuse) {
  struct Case {
    const char* what;
    std::size_t padKeys, padBytes;  // string values beside the game's keys
    bool keptWhole;
  };
  const Case cases[] = {
      {"970 KB of many small values", 18000, 40, true},
      {"one value past the limit", 1, engine::kMaxPrefsBytes, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    warnings_.clear();
    PlayerPrefs::openDirectory(dir_.string());
    for (std::size_t i = 0; i < c.padKeys; ++i)
      PlayerPrefs::SetString("pad" + std::to_string(i), std::string(c.padBytes, 'p'));
    PlayerPrefs::SetInt("level", 9);
    PlayerPrefs::SetString("COIN_COUNT", "415");
    PlayerPrefs::Save();

    ASSERT_TRUE(fs::exists(file()));
    EXPECT_LE(fs::file_size(file()), engine::kMaxPrefsBytes);
    PlayerPrefs::useMemory();
    PlayerPrefs::openDirectory(dir_.string());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 9);
    EXPECT_EQ(PlayerPrefs::GetString("COIN_COUNT"), "415");
    EXPECT_EQ(PlayerPrefs::HasKey("pad0"), c.keptWhole);
    EXPECT_EQ(warnings_.size(), c.keptWhole ? 0u : 1u);
    EXPECT_TRUE(filesStartingWith(dir_, "prefs.json.corrupt-").empty()) << "the next start refused the file";
    PlayerPrefs::useMemory();
  }
}

}  // namespace
