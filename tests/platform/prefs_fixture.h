// A fresh, not yet created data directory per test for the saved-key store,
// with its warnings collected; the store goes back to memory afterwards.
// A death test's child runs the test again in a process of its own and ends
// without tearing down, so its directory is named after the parent's and the
// parent removes both.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/prefs.h"

namespace prefstest {

namespace fs = std::filesystem;

// Looks for the prefix only at position 0, so "prefs.json.tmp-" finds temporaries whatever their
// suffix. The order is the directory's own, and a missing directory throws.
inline std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
  return found;
}

class PrefsDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const bool deathTestChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path parentDir = fs::temp_directory_path() /
        (std::string("jr-prefs-") + std::to_string(deathTestChild ? ::getppid() : ::getpid()) + "-" +
         test->test_suite_name() + "." + test->name());
    childDir_ = parentDir.string() + "-child";
    dir_ = deathTestChild ? childDir_ : parentDir;
    fs::remove_all(dir_);
    engine::PlayerPrefs::useMemory();
    engine::Log::setPrintLevel(engine::LogLevel::Exception);
    engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Warning) warnings_.push_back(line);
    });
  }
  void TearDown() override {
    engine::PlayerPrefs::useMemory();
    engine::Log::setSink({});
    engine::Log::setPrintLevel(engine::LogLevel::Info);
    for (const fs::path& dir : {dir_, childDir_}) {
      std::error_code ec;
      fs::permissions(dir, fs::perms::owner_all, ec);
      fs::remove_all(dir, ec);
    }
  }

  fs::path file() const { return dir_ / "prefs.json"; }

  fs::path dir_;
  fs::path childDir_;  // a death test child's directory
  std::vector<std::string> warnings_;
};

}  // namespace prefstest
