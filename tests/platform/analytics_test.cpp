// The analytics services' JSON lines and the in-memory event list.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/analytics.h"
#include "platform/log.h"

namespace fs = std::filesystem;
using engine::AnalyticsService;
using engine::PublisherAnalytics;

namespace {

// Newlines are dropped, and a last line without one is still returned, so a torn line shows up in
// the result. A missing or empty file gives an empty list.
std::vector<std::string> readLines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Gives each test a directory of its own and resets the analytics state, which is shared by the
// whole process, both before and after the test.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id keeps test programs running at the same time apart, and the counter does so
    // for tests within one process. The `data` level is not created here, so a test can check
    // whether anything was written; removing its parent clears both levels.
    dir_ = fs::temp_directory_path() /
           ("jr-analytics-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)) / "data";
    fs::remove_all(dir_.parent_path());
    engine::resetAnalytics();
  }
  void TearDown() override {
    engine::resetAnalytics();
    fs::remove_all(dir_.parent_path());
  }
  fs::path log() const { return dir_ / "analytics.jsonl"; }
  fs::path dir_;
};

// Six events must give exactly six lines, so neither initialize() call may write one. A
// progression event given no score has no score key, while a score of 0 is written out.
TEST_F(AnalyticsTest, EachEventIsOneJsonLineInTheDocumentedShape) {
  engine::setAnalyticsDirectory(dir_.string());
  AnalyticsService::initialize();
  PublisherAnalytics::initialize();
  AnalyticsService::progression("start", "World", "Level_7", "Level_Progress");
  PublisherAnalytics::levelStarted(7, 0);
  AnalyticsService::progression("fail", "World", "Level_7", "Level_Progress", 130);
  PublisherAnalytics::levelFailed(7, 130);
  AnalyticsService::progression("complete", "World", "Level_8", "Level_Progress", 0);
  PublisherAnalytics::levelCompleted(8, 0);

  // Lines are compared as text, so the order of the keys counts too.
  EXPECT_EQ(readLines(log()), (std::vector<std::string>{
      R"({"service":"progression","status":"start","names":["World","Level_7","Level_Progress"]})",
      R"({"service":"publisher","event":"level_started","level":7,"score":0})",
      R"({"service":"progression","status":"fail","names":["World","Level_7","Level_Progress"],"score":130})",
      R"({"service":"publisher","event":"level_failed","level":7,"score":130})",
      R"({"service":"progression","status":"complete","names":["World","Level_8","Level_Progress"],"score":0})",
      R"({"service":"publisher","event":"level_completed","level":8,"score":0})",
  }));
}

TEST_F(AnalyticsTest, InitialisingAgainWritesNothingAndKeepsEarlierLines) {
  engine::setAnalyticsDirectory(dir_.string());
  AnalyticsService::initialize();
  AnalyticsService::progression("start", "World", "Level_1", "Level_Progress");
  // Both services are initialised repeatedly after an event is logged, to show that neither the
  // file nor the list in memory is cleared or added to.
  for (int i = 0; i < 3; ++i) {
    AnalyticsService::initialize();
    PublisherAnalytics::initialize();
  }
  EXPECT_TRUE(AnalyticsService::initialized());
  EXPECT_EQ(readLines(log()).size(), 1u);
  EXPECT_EQ(AnalyticsService::events().size(), 1u);
}

TEST_F(AnalyticsTest, LinesAppendToAnExistingLog) {
  fs::create_directories(dir_);
  // The temporary stream closes at the end of this statement, so the line is on disk before the
  // service appends to it.
  std::ofstream(log()) << R"({"service":"publisher","event":"level_started","level":1,"score":0})" << '\n';
  engine::setAnalyticsDirectory(dir_.string());
  // Neither service has been initialised here, and the event must still reach the file.
  PublisherAnalytics::levelStarted(2, 0);
  auto lines = readLines(log());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], R"({"service":"publisher","event":"level_started","level":2,"score":0})");
}

// A log that does not end with a line's end (left by another program, or a
// crash in the middle of a write): the next event starts a line of its own,
// and what was there stays as it was.
TEST_F(AnalyticsTest, AnEventAfterATornLineStartsALineOfItsOwn) {
  const std::string event = R"({"service":"publisher","event":"level_started","level":2,"score":0})";
  const std::string whole = R"({"service":"publisher","event":"level_started","level":1,"score":0})";
  // `before` is the raw content of the log, and `after` is what readLines() must return once one
  // event has been added.
  struct Case {
    const char* what;
    std::string before;
    std::vector<std::string> after;
  };
  // In the third case the torn piece has no newline. Appending directly would join the event to it
  // and give two lines; the expected result is three, with the torn piece unchanged.
  const Case cases[] = {
      {"an empty log", "", {event}},
      {"a log of whole lines", whole + "\n", {whole, event}},
      {"a log ending inside a line", whole + "\n{\"service\":\"prog", {whole, "{\"service\":\"prog", event}},
      {"a log of one torn line", "{", {"{", event}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(dir_);
    // Truncating removes the lines of the previous case, since all cases share one log path.
    std::ofstream(log(), std::ios::binary | std::ios::trunc) << c.before;
    engine::setAnalyticsDirectory(dir_.string());
    PublisherAnalytics::levelStarted(2, 0);
    EXPECT_EQ(readLines(log()), c.after);
  }
}

// A write cut short (the disk filled up in the middle of a line; here the
// file size limit cuts it) is taken back: the log keeps whole lines only, and
// the next event, once there is room, follows them as a line of its own.
TEST_F(AnalyticsTest, ALineCutShortIsTakenBack) {
  const std::string whole = R"({"service":"publisher","event":"level_started","level":1,"score":0})";
  fs::create_directories(dir_);
  std::ofstream(log(), std::ios::binary) << whole << "\n";
  engine::setAnalyticsDirectory(dir_.string());
  // Keeps the failure provoked below out of the test output; the level is set back to Info further
  // down.
  engine::Log::setPrintLevel(engine::LogLevel::Exception);

  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  struct sigaction ignore{}, previous{};
  // By default SIGXFSZ ends the process. When it is ignored, a write past the limit fails with an
  // error that the service can handle.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  // Copying the old limits leaves the hard limit alone. Only the soft one is lowered, so it can be
  // raised again without privileges.
  rlimit room = before;
  room.rlim_cur = static_cast<rlim_t>(fs::file_size(log()) + 10);  // room for 10 bytes of the next line
  // The limit covers every file this process writes, so it is lifted right after the one event and
  // before the results are checked.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &room), 0);
  PublisherAnalytics::levelStarted(2, 0);
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_EQ(readLines(log()), std::vector<std::string>{whole}) << "a part of the cut line stayed";

  // The event for level 2 is not written later: the line for level 3 directly follows the first
  // one.
  PublisherAnalytics::levelStarted(3, 0);
  engine::Log::setPrintLevel(engine::LogLevel::Info);
  EXPECT_EQ(readLines(log()),
            (std::vector<std::string>{whole, R"({"service":"publisher","event":"level_started","level":3,"score":0})"}));
}

TEST_F(AnalyticsTest, EventsAreKeptInOrderForTheReportEvenWithoutAFile) {
  AnalyticsService::progression("start", "World", "Level_3", "Level_Progress");
  AnalyticsService::progression("fail", "World", "Level_3", "Level_Progress", 40);
  const auto& events = AnalyticsService::events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].status, "start");
  // The score is optional: empty when none was given, which differs from a score of 0.
  EXPECT_FALSE(events[0].score.has_value());
  EXPECT_EQ(events[1].status, "fail");
  EXPECT_EQ(events[1].names[1], "Level_3");
  EXPECT_EQ(events[1].score, 40);
  // With no directory set, the events live in memory only and nothing is created on disk.
  EXPECT_FALSE(fs::exists(dir_));

  engine::resetAnalytics();
  EXPECT_TRUE(AnalyticsService::events().empty());
  EXPECT_FALSE(AnalyticsService::initialized());
}

// `collect` is a plain function and can't capture a local list, so the lines go to a global that
// the test clears before use.
std::vector<std::string> g_sunk;
void collect(const std::string& line) { g_sunk.push_back(line); }

TEST_F(AnalyticsTest, ALineSinkReplacesTheFile) {
  g_sunk.clear();
  // A directory is set as well, so the missing log file shows that the sink took the line in its
  // place.
  engine::setAnalyticsDirectory(dir_.string());
  engine::setAnalyticsLineSink(collect);
  PublisherAnalytics::levelCompleted(4, 12);
  // The sink receives the line without a newline at its end.
  EXPECT_EQ(g_sunk, std::vector<std::string>{R"({"service":"publisher","event":"level_completed","level":4,"score":12})"});
  EXPECT_FALSE(fs::exists(log()));
}

TEST_F(AnalyticsTest, AnUnwritableDirectoryWarnsOnceAndKeepsEvents) {
  std::vector<std::string> warnings;
  // Silences printing only: the sink set next still receives the warnings.
  engine::Log::setPrintLevel(engine::LogLevel::Exception);
  engine::Log::setSink([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) warnings.push_back(line);
  });
  // /dev/null is not a directory, so nothing can be created below it, whatever rights the test
  // runs with.
  engine::setAnalyticsDirectory("/dev/null/jellyrun");
  AnalyticsService::progression("start", "World", "Level_1", "Level_Progress");
  AnalyticsService::progression("fail", "World", "Level_1", "Level_Progress", 0);
  // The sink refers to the local `warnings`, so it must be removed before the test returns.
  engine::Log::setSink({});
  engine::Log::setPrintLevel(engine::LogLevel::Info);
  // Two events fail to reach the file but give one warning, and both stay in the list.
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(AnalyticsService::events().size(), 2u);
}

}  // namespace
