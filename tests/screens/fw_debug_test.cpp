// The logging facade and the game-services callback that logs through it.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "screens/fw_debug.h"
#include "screens/score_manager.h"

namespace {

using engine::LogLevel;
using jelly::FwDebug;

// A sink collects every logged line with its level, and the tests compare that record with the
// exact text and order expected.
class FwDebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setPrintLevel(LogLevel::Exception);  // keep the test output quiet
    // The sink receives lines of every level although printing is limited to Exception; the Info
    // lines expected below depend on that. The lambda holds this fixture's address, so TearDown
    // has to detach it before the fixture is destroyed.
    engine::Log::setSink([this](LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
  }
  void TearDown() override {
    engine::Log::setSink({});
    engine::Log::setPrintLevel(LogLevel::Info);
  }
  std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST_F(FwDebugTest, EachOperationLogsItsMessageUnchangedAtItsLevel) {
  FwDebug::Log("level 3 started");
  FwDebug::LogWarning(std::string("pool ran dry"));
  FwDebug::LogError("no camera");
  FwDebug::LogException(std::runtime_error("bad colour #12"));
  // Values that are not strings are turned into text by the facade: 42 becomes "42" and 2.5
  // becomes "2.5".
  FwDebug::Log(42);
  FwDebug::LogWarning(2.5);
  const std::vector<std::pair<LogLevel, std::string>> expected = {
      {LogLevel::Info,      "[info] game: level 3 started"},
      {LogLevel::Warning,   "[warning] game: pool ran dry"},
      {LogLevel::Error,     "[error] game: no camera"},
      {LogLevel::Exception, "[exception] game: bad colour #12"},
      {LogLevel::Info,      "[info] game: 42"},
      {LogLevel::Warning,   "[warning] game: 2.5"},
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(FwDebugTest, ServicesInitializeCompleteLogsInitialized) {
  jelly::ScoreManager manager;
  manager.ServicesInitializeComplete();
  // A size of exactly one guards the indexing below and also shows that constructing the manager
  // logs nothing.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, LogLevel::Info);
  EXPECT_EQ(lines[0].second, "[info] game: INITIALIZED");
}

}  // namespace
