// A fresh, not yet created data directory per test for the saved-key store,
// with its warnings collected; the store goes back to memory afterwards.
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
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("jr-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process id can come round again, so a directory left by an earlier run is cleared. It
    // stays absent: tests that plant files create it first.
    fs::remove_all(dir_);
    engine::PlayerPrefs::useMemory();
    engine::Log::setPrintLevel(engine::LogLevel::Exception);
    // The sink holds this fixture's address, so TearDown has to replace it before the fixture
    // goes.
    engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Warning) warnings_.push_back(line);
    });
  }
  void TearDown() override {
    engine::PlayerPrefs::useMemory();
    engine::Log::setSink({});
    engine::Log::setPrintLevel(engine::LogLevel::Info);
    std::error_code ec;
    // A test may have taken write permission away, which would stop the removal below.
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }

  fs::path file() const { return dir_ / "prefs.json"; }

  fs::path dir_;
  std::vector<std::string> warnings_;
};

}  // namespace prefstest
