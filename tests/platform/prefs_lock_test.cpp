// The saved-key store's lock between copies of the game on one directory:
// whatever is planted at the names inside it, a copy that holds the lock
// keeps every other copy's save off the file, and a held lock never slows
// the frames of the copy that waits for it.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/prefs.h"
#include "platform/prefs_detail.h"
#include "platform/prefs_fixture.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PrefsLock;

namespace {

constexpr int kFrameBudgetMs = 16;  // one frame at 60 frames a second

std::string contentsOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Another copy of the game in the middle of a save: a child process that
// takes the store's lock through the file backend and keeps it until
// letGo() (or the end of the test).
class CopyHoldingTheLock {
 public:
  explicit CopyHoldingTheLock(const fs::path& dir) {
    int held[2], release[2];
    if (::pipe(held) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(held[0]);
      ::close(release[1]);
      engine::FilePrefsBackend backend(dir.string());
      const char answer = backend.lock(0) == PrefsLock::Held ? 'y' : 'n';
      [[maybe_unused]] ssize_t n = ::write(held[1], &answer, 1);
      char byte;
      n = ::read(release[0], &byte, 1);  // until the parent lets go, or dies
      backend.unlock();
      ::_exit(0);
    }
    ::close(held[1]);
    ::close(release[0]);
    release_ = release[1];
    char answer = 'n';
    holds_ = ::read(held[0], &answer, 1) == 1 && answer == 'y';
    ::close(held[0]);
  }
  ~CopyHoldingTheLock() { letGo(); }
  bool holds() const { return holds_; }
  void letGo() {
    if (release_ >= 0) ::close(release_);
    release_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool holds_ = false;
};

class PrefsLockTest : public prefstest::PrefsDirTest {
 protected:
  void SetUp() override {
    PrefsDirTest::SetUp();
    fs::create_directories(dir_);
    victim_ = dir_.parent_path() / (dir_.filename().string() + "-victim");
    std::ofstream(victim_) << "the player's own file";
  }
  void TearDown() override {
    fs::remove(victim_);
    PrefsDirTest::TearDown();
  }
  fs::path victim_;
};

// What may be found at the old lock file's name: none of it may let two
// copies save at once, and none is written through.
struct PlantedLock {
  const char* what;
  std::function<void(const fs::path& lock, const fs::path& victim)> plant;
};

const PlantedLock kPlantedLocks[] = {
    {"nothing", [](const fs::path&, const fs::path&) {}},
    {"a directory", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }},
    {"a FIFO", [](const fs::path& lock, const fs::path&) { ::mkfifo(lock.c_str(), 0600); }},
    {"a link to the player's file", [](const fs::path& lock, const fs::path& v) { fs::create_symlink(v, lock); }},
    {"a dangling link", [](const fs::path& lock, const fs::path& v) { fs::create_symlink(v.string() + "-gone", lock); }},
    {"another user's file nobody may open",
     [](const fs::path& lock, const fs::path&) {
       std::ofstream(lock) << "";
       ::chown(lock.c_str(), 65534, 65534);
       ::chmod(lock.c_str(), 0);
     }},
};

TEST_F(PrefsLockTest, ACopyHoldingTheLockKeepsTheOthersSaveOffWhateverIsPlanted) {
  for (const PlantedLock& planted : kPlantedLocks) {
    SCOPED_TRACE(planted.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    planted.plant(dir_ / "prefs.json.lock", victim_);
    ::alarm(20);  // a copy held by a FIFO ends the test here, not never

    PlayerPrefs::openDirectory(dir_.string());
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::Save();
    {
      CopyHoldingTheLock other(dir_);
      ASSERT_TRUE(other.holds()) << "the other copy could not take the lock";
      PlayerPrefs::SetInt("level", 5);
      PlayerPrefs::Save();
      EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges()) << "saved while another copy held the lock";
      EXPECT_NE(contentsOf(file()).find("\"level\":4"), std::string::npos) << contentsOf(file());
      other.letGo();
      PlayerPrefs::Save();
      EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges()) << "not saved once the other copy let go";
    }
    ::alarm(0);
    PlayerPrefs::useMemory();
    PlayerPrefs::openDirectory(dir_.string());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
    EXPECT_EQ(contentsOf(victim_), "the player's own file");
    PlayerPrefs::useMemory();
  }
}

// While another copy keeps the lock (stopped in a debugger, a backup tool),
// each frame tries it once and goes on: thirty frames with a change each
// take what thirty tries take, not a wait apiece.
TEST_F(PrefsLockTest, AHeldLockNeverHoldsUpAFrame) {
  PlayerPrefs::openDirectory(dir_.string());
  CopyHoldingTheLock other(dir_);
  ASSERT_TRUE(other.holds());
  const auto started = std::chrono::steady_clock::now();
  for (int frame = 1; frame <= 30; ++frame) {
    PlayerPrefs::SetInt("level", frame);
    PlayerPrefs::Save();
  }
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_LT(took, std::chrono::milliseconds(kFrameBudgetMs * 30)) << "the frames waited for the lock";
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_FALSE(fs::exists(file()));
  other.letGo();
  PlayerPrefs::Save();
  EXPECT_NE(contentsOf(file()).find("\"level\":30"), std::string::npos) << "saved once it let go";
}

}  // namespace
