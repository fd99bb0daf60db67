// The run report never lands on one of the game's saved files, however the
// path given for it leads there: checked when the run starts and again when
// the report is written, since a link may point at a store not written yet
// or be changed while the game runs.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/report_path.h"
#include "app/run_report.h"

namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, which differs from kStore, so a vanished store fails
// the comparison too.
std::string contentsOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ReportPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter separates the tests of one process and the process id separates processes;
    // remove_all clears what an earlier process with the same id may have left.
    static int counter = 0;
    root_ = fs::temp_directory_path() / ("jr-report-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root_);
    fs::create_directories(data());
    fs::create_directories(out());
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path data() const { return root_ / "data"; }
  fs::path out() const { return root_ / "out"; }
  fs::path root_;
};

constexpr const char* kStore = R"({"int":{"level":14},"float":{},"string":{"COIN_COUNT":"415"}})";

struct ReportCase {
  const char* what;
  bool storeWritten;  // prefs.json exists when the report is written
  // Runs once the store is set up and before the first check; it builds the links its row needs.
  std::function<fs::path(const fs::path& data, const fs::path& out)> make;  // returns the path given
  bool refused;
};

// The refused paths reach a saved file through links, a linked folder or a hard link, or bear such
// a file's name. A hard link has no target to follow, so resolving the path does not reveal it.
// The save's temporary does not exist here, so its name alone must be enough. The last two rows
// are the counterpart: being a link is no reason to refuse.
const ReportCase kCases[] = {
    {"a link to the store", true,
     [](const fs::path& d, const fs::path& o) { fs::create_symlink(d / "prefs.json", o / "r.json"); return o / "r.json"; }, true},
    {"a link to the store not written yet", false,
     [](const fs::path& d, const fs::path& o) { fs::create_symlink(d / "prefs.json", o / "r.json"); return o / "r.json"; }, true},
    {"a relative link to the store", false,
     [](const fs::path&, const fs::path& o) { fs::create_symlink("../data/prefs.json", o / "r.json"); return o / "r.json"; }, true},
    {"a link to a link to the analytics log", false,
     [](const fs::path& d, const fs::path& o) {
       fs::create_symlink(d / "analytics.jsonl", o / "hop");
       fs::create_symlink(o / "hop", o / "r.json");
       return o / "r.json";
     }, true},
    {"a path through a linked folder", false,
     [](const fs::path& d, const fs::path& o) { fs::create_directory_symlink(d, o / "folder"); return o / "folder" / "prefs.json"; }, true},
    {"a hard link to the store", true,
     [](const fs::path& d, const fs::path& o) { fs::create_hard_link(d / "prefs.json", o / "r.json"); return o / "r.json"; }, true},
    {"a link to a bad store set aside", true,
     [](const fs::path& d, const fs::path& o) {
       std::ofstream(d / "prefs.json.corrupt-1700000000") << "{";
       fs::create_symlink(d / "prefs.json.corrupt-1700000000", o / "r.json");
       return o / "r.json";
     }, true},
    {"a hard link to a bad store set aside", true,
     [](const fs::path& d, const fs::path& o) {
       std::ofstream(d / "prefs.json.corrupt-1700000000") << "{";
       fs::create_hard_link(d / "prefs.json.corrupt-1700000000", o / "r.json");
       return o / "r.json";
     }, true},
    {"the name of a save's temporary", false,
     [](const fs::path& d, const fs::path&) { return d / "prefs.json.tmp-12345"; }, true},
    {"a link to a file of its own", true,
     [](const fs::path&, const fs::path& o) { fs::create_symlink(o / "real.json", o / "r.json"); return o / "r.json"; }, false},
    {"a plain file", true, [](const fs::path&, const fs::path& o) { return o / "r.json"; }, false},
};

TEST_F(ReportPathTest, AReportIsNeverWrittenOverASavedFile) {
  for (const ReportCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole table, so each row empties both folders itself; remove_all
    // deletes a link, not what it points to.
    fs::remove_all(data());
    fs::remove_all(out());
    fs::create_directories(data());
    fs::create_directories(out());
    // This must come before make, since a hard link can be made only to a file that exists.
    if (c.storeWritten) std::ofstream(data() / "prefs.json") << kStore;
    const fs::path given = c.make(data(), out());
    EXPECT_EQ(jelly::namesASavedFile(given.string(), data().string()), c.refused) << "refused when the run starts";

    // The game saves during the run; the report comes at its end.
    std::ofstream(data() / "prefs.json") << kStore;
    jelly::RunFacts facts;
    facts.frames = 3;
    facts.dataDir = data().string();
    // The save above writes in place, so a hard link still names the store, and links to a store
    // not written before now lead to a real file. The verdict must be the same as at the start.
    EXPECT_EQ(jelly::writeRunReport(given.string(), facts), !c.refused);
    EXPECT_EQ(contentsOf(data() / "prefs.json"), kStore) << "the store was replaced by the report";
    // In the row with two links the log does not exist, and writing the report through them would
    // create it.
    EXPECT_FALSE(fs::exists(data() / "analytics.jsonl"));
    if (!c.refused) {
      EXPECT_EQ(nlohmann::json::parse(contentsOf(given))["frames"], 3);
    }
  }
}

// A link that led elsewhere when the run began and to the store when it ends.
TEST_F(ReportPathTest, ALinkChangedDuringTheRunIsCheckedAgainWhenTheReportIsWritten) {
  const fs::path given = out() / "r.json";
  // The target is not created, so this link dangles; it is accepted because it leads to no saved
  // file.
  fs::create_symlink(out() / "elsewhere.json", given);
  ASSERT_FALSE(jelly::namesASavedFile(given.string(), data().string()));
  // This removes the link itself, which frees the name for one that leads to the store.
  fs::remove(given);
  fs::create_symlink(data() / "prefs.json", given);
  std::ofstream(data() / "prefs.json") << kStore;
  jelly::RunFacts facts;
  facts.dataDir = data().string();
  EXPECT_FALSE(jelly::writeRunReport(given.string(), facts));
  EXPECT_EQ(contentsOf(data() / "prefs.json"), kStore);
}

}  // namespace
