// The saved-key store: typed reads, persistence, and surviving bad files,
// unwritable directories and being killed mid-write.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/prefs_detail.h"
#include "platform/prefs_fixture.h"
#include "skip_or_fail.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::PlayerPrefs;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up in the
// caller's comparison and not as an error here. Binary mode keeps the bytes as they are.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Binary mode lets NUL bytes and invalid UTF-8 reach the disk unchanged, and the stream closes on
// return, so the store can open the file straight away. The directory has to exist already.
void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

using prefstest::filesStartingWith;
// The base leaves dir_ uncreated and the store in memory: a test that plants a file creates the
// directory first, and one that opens no directory works on memory alone.
class PrefsTest : public prefstest::PrefsDirTest {};

// --- typed reads --------------------------------------------------------------

TEST_F(PrefsTest, MissingKeysReadAsTheGivenDefault) {
  EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("lastSpeed", 10), 10);
  EXPECT_EQ(PlayerPrefs::GetString("COIN_COUNT"), "");
  EXPECT_EQ(PlayerPrefs::GetString("COIN_COUNT", "none"), "none");
  // Reading with a default must not store that default, so the key is still absent after the reads
  // above.
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST_F(PrefsTest, AKeyIsReadOnlyUnderTheTypeItWasStoredWith) {
  PlayerPrefs::SetInt("level", 7);
  EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 7);
  // The int 7 is not converted: asking for a float gives the caller's default, just as for a
  // missing key.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("level", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("level", "d"), "d");

  // Storing under another type replaces the value: the old type reads its default.
  PlayerPrefs::SetString("level", "9");
  EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetString("level"), "9");
  // HasKey takes no type, so the key counts as present although its int value is gone.
  EXPECT_TRUE(PlayerPrefs::HasKey("level"));

  PlayerPrefs::SetFloat("level", 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("level", "d"), "d");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("level"), 0.5f);
}

// --- persistence ------------------------------------------------------------------

TEST_F(PrefsTest, ValuesSurviveReopeningTheDirectory) {
  // Not even dir_ exists yet, so the whole chain of directories has to be created.
  fs::path nested = dir_ / "a" / "b";
  PlayerPrefs::openDirectory(nested.string());
  PlayerPrefs::SetInt("level", 12);
  PlayerPrefs::SetInt("infiniteLevel", -1);
  PlayerPrefs::SetFloat("lastSpeed", 10.1f);
  // FLT_TRUE_MIN is the smallest denormal, and 1/3 has no exact decimal form; both would come back
  // changed if too few digits were written.
  PlayerPrefs::SetFloat("tiny", FLT_TRUE_MIN);
  PlayerPrefs::SetFloat("third", 1.0f / 3.0f);
  PlayerPrefs::SetString("COIN_COUNT", "42");
  // Key and value both need escaping in JSON, for quotes, a newline and a backslash, and the value
  // ends in a three-byte UTF-8 character.
  PlayerPrefs::SetString("odd \"key\"\n", "quote \" backslash \\ \xE2\x88\x9E");

  // There is no Save before this, so leaving the directory has to write the pending changes. The
  // memory store then starts empty, which proves that the values read later come from the file.
  PlayerPrefs::useMemory();
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  PlayerPrefs::openDirectory(nested.string());

  EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
  EXPECT_EQ(PlayerPrefs::GetInt("infiniteLevel"), -1);
  // Compared as bits because EXPECT_FLOAT_EQ accepts a value up to 4 units in the last place away.
  EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("lastSpeed")), std::bit_cast<uint32_t>(10.1f));
  EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("tiny")), std::bit_cast<uint32_t>(FLT_TRUE_MIN));
  EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("third")), std::bit_cast<uint32_t>(1.0f / 3.0f));
  EXPECT_EQ(PlayerPrefs::GetString("COIN_COUNT"), "42");
  EXPECT_EQ(PlayerPrefs::GetString("odd \"key\"\n"), "quote \" backslash \\ \xE2\x88\x9E");
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefsTest, FileHoldsOneSortedMapPerType) {
  PlayerPrefs::openDirectory(dir_.string());
  // zeta is stored before alpha, so a file in insertion order would fail the order check below.
  PlayerPrefs::SetInt("zeta", 1);
  PlayerPrefs::SetInt("alpha", 2);
  PlayerPrefs::SetFloat("lastSpeed", 12.5f);
  PlayerPrefs::SetString("COIN_COUNT", "3");
  PlayerPrefs::Save();

  std::string text = readFile(file());
  auto doc = nlohmann::json::parse(text);
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"int":{"alpha":2,"zeta":1},"float":{"lastSpeed":12.5},
                                            "string":{"COIN_COUNT":"3"}})"));
  // Comparing parsed objects ignores the order of keys, so the order is checked on the raw text.
  EXPECT_LT(text.find("\"alpha\""), text.find("\"zeta\""));
  EXPECT_EQ(text, PlayerPrefs::serialize());
  EXPECT_TRUE(filesStartingWith(dir_, "prefs.json.tmp-").empty());
}

TEST_F(PrefsTest, FloatsRoundTripThroughTheTextBitForBit) {
  // -0.0f equals 0.0f under ==, so only a comparison of bits notices a lost sign. 16777217.0f is
  // already rounded to 16777216 here, since a float holds 24 significant bits.
  const float values[] = {0.1f, 10.1f, -0.0f, 1.0f / 3.0f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 16777217.0f, 1e-30f};
  engine::PrefsData data;
  // Appended, not "f" + std::to_string(i): GCC 12 takes that for an overlapping copy (-Wrestrict).
  auto name = [](size_t i) { return std::string(1, 'f').append(std::to_string(i)); };
  for (size_t i = 0; i < std::size(values); ++i) data.floats[name(i)] = values[i];
  engine::PrefsData back;
  ASSERT_TRUE(engine::parsePrefs(engine::serializePrefs(data), back));
  // A value dropped on reading, such as FLT_MAX taken for an overflow, would make the count fall
  // short.
  ASSERT_EQ(back.floats.size(), std::size(values));
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(back.floats[name(i)]), std::bit_cast<uint32_t>(values[i]))
        << "value " << i;
}

TEST_F(PrefsTest, AnEmptyFileIsAFreshStoreNotACorruptOne) {
  fs::create_directories(dir_);
  // Zero bytes open as a fresh store, whereas a file of nothing but white space is refused, as
  // badFiles() has it.
  writeFile(file(), "");
  PlayerPrefs::openDirectory(dir_.string());
  EXPECT_TRUE(warnings_.empty());
  EXPECT_TRUE(filesStartingWith(dir_, "prefs.json.corrupt-").empty());
  PlayerPrefs::SetInt("level", 2);
  PlayerPrefs::useMemory();
  PlayerPrefs::openDirectory(dir_.string());
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
}

// --- bad files ----------------------------------------------------------------------

struct BadFile {
  const char* what;
  // A std::string and not a C string, because some cases hold NUL bytes that have to count in the
  // length.
  std::string text;
};

// Well-formed JSON whose padding alone is kMaxPrefsBytes long; the text around it takes the whole
// past the limit, so its size is the only reason to refuse it.
std::string hugeStore() {
  return R"({"int":{"level":5},"string":{"pad":")" + std::string(engine::kMaxPrefsBytes, 'x') + "\"}}";
}

// Texts that must be refused as a whole. Many hold a readable level of 5, so a parser that kept
// what it read before the fault would be noticed. Literals with a NUL inside give their length, as
// they would otherwise end at the NUL: {"int":{"level":5}} is 19 characters, and 20 with the NUL
// behind it. The deep cases would strain the stack of a parser that calls itself for each level.
std::vector<BadFile> badFiles() {
  return {
      {"truncated",         R"({"int":{"level":5},"float":{"lastSp)"},
      {"binary",            std::string("\x7f" "ELF\x02\x01\x01\0\0\xff\xfe{\"level\":5", 20)},
      {"whitespace only",   "  \n\t "},
      {"an array",          R"([{"int":{"level":5}}])"},
      {"a bare number",     "5"},
      {"map not an object", R"({"int":5,"float":{"level":5}})"},
      {"map is an array",   R"({"int":[5]})"},
      {"nested too deep",   R"({"int":{"level":{"value":5}}})"},
      {"deep arrays",       R"({"int":{"level":5},"x":)" + std::string(100000, '[')},
      {"deep objects",      [] { std::string s = R"({"int":{"level":5},"x":)"; for (int i = 0; i < 50000; ++i) s += R"({"a":)"; return s; }()},
      {"trailing garbage",  R"({"int":{"level":5}} {"int":{}})"},
      {"a NUL after it",    std::string("{\"int\":{\"level\":5}}\0{\"int\":{}}", 30)},
      {"a NUL at the end",  std::string("{\"int\":{\"level\":5}}\0", 20)},
      {"a NUL in a value",  std::string("{\"string\":{\"COIN_COUNT\":\"1\0\"}}", 30)},
      {"bad utf-8",         "{\"int\":{\"level\":5},\"string\":{\"s\":\"\xc3\x28\"}}"},
      {"huge",              hugeStore()},
  };
}

TEST_F(PrefsTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  for (const BadFile& bad : badFiles()) {
    SCOPED_TRACE(bad.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    writeFile(file(), bad.text);
    // The fixture collects warnings for the whole test, so each round starts its count again.
    warnings_.clear();

    PlayerPrefs::openDirectory(dir_.string());

    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
    EXPECT_EQ(warnings_.size(), 1u);
    // The bad file is moved and not copied: its name has to be free for the next save.
    EXPECT_FALSE(fs::exists(file()));
    auto aside = filesStartingWith(dir_, "prefs.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE so that a mismatch does not print both texts, which for the huge
    // case are longer than kMaxPrefsBytes.
    EXPECT_TRUE(readFile(aside[0]) == bad.text) << "the set-aside copy must be the original bytes";

    // The store works normally afterwards.
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::Save();
    engine::PrefsData saved;
    EXPECT_TRUE(engine::parsePrefs(readFile(file()), saved));
    EXPECT_EQ(saved.ints["level"], 3);
    // Leaves the directory before the next round removes it.
    PlayerPrefs::useMemory();
  }
}

TEST_F(PrefsTest, ParserRefusesEveryBadFileWithoutTouchingTheOutput) {
  for (const BadFile& bad : badFiles()) {
    engine::PrefsData out;
    // With this entry in place, an output that was cleared would have size 0, and one that had
    // level merged into it would have size 2.
    out.ints["kept"] = 1;
    EXPECT_FALSE(engine::parsePrefs(bad.text, out)) << bad.what;
    EXPECT_EQ(out.ints.size(), 1u) << bad.what;
  }
}

TEST_F(PrefsTest, SecondCorruptFileInTheSameSecondDoesNotReplaceTheFirst) {
  fs::create_directories(dir_);
  writeFile(file(), "first {");
  PlayerPrefs::openDirectory(dir_.string());
  // Written behind the open store's back. No value has been set since it was opened, so there is
  // no pending change to go over this text when the directory is opened again.
  writeFile(file(), "second {");
  PlayerPrefs::openDirectory(dir_.string());
  auto aside = filesStartingWith(dir_, "prefs.json.corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> texts = {readFile(aside[0]), readFile(aside[1])};
  // A directory listing comes in no particular order, so the texts are sorted before they are
  // compared.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"first {", "second {"}));
}

TEST_F(PrefsTest, ValuesOfTheWrongTypeAreDroppedAndTheRestKept) {
  fs::create_directories(dir_);
  // 10000000000 is above the largest int, 2147483647, and 1e39 is above FLT_MAX, about 3.4e38. A
  // fraction, a boolean and null are no ints either, while a whole number is accepted as a float.
  // The "bool" map is not one of the store's three types.
  writeFile(file(), R"({
    "int":    {"level": "x", "lastLevel": 4, "big": 10000000000, "half": 1.5, "flag": true, "none": null},
    "float":  {"lastSpeed": 12.5, "word": "x", "whole": 3, "overflow": 1e39},
    "string": {"COIN_COUNT": "7", "number": 7},
    "bool":   {"future": true}
  })");
  PlayerPrefs::openDirectory(dir_.string());

  EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("lastLevel"), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("big"));
  EXPECT_FALSE(PlayerPrefs::HasKey("half"));
  EXPECT_FALSE(PlayerPrefs::HasKey("flag"));
  EXPECT_FALSE(PlayerPrefs::HasKey("none"));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("lastSpeed"), 12.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("word"));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("whole"), 3.0f);
  EXPECT_FALSE(PlayerPrefs::HasKey("overflow"));
  EXPECT_EQ(PlayerPrefs::GetString("COIN_COUNT"), "7");
  EXPECT_FALSE(PlayerPrefs::HasKey("number"));
  EXPECT_FALSE(PlayerPrefs::HasKey("future"));

  // All the dropped values share one warning.
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("int.level"), std::string::npos) << warnings_[0];
  // Dropping single values does not make the file corrupt, so it is not set aside.
  EXPECT_TRUE(filesStartingWith(dir_, "prefs.json.corrupt-").empty());
}

// --- unwritable places ------------------------------------------------------------------

void expectMemoryOnlyStore(const std::vector<std::string>& warnings) {
  PlayerPrefs::SetInt("level", 5);
  PlayerPrefs::Save();
  PlayerPrefs::SetString("COIN_COUNT", "8");
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("COIN_COUNT"), "8");
  // The reference is to the fixture's live list, so the count takes in opening the directory as
  // well as both saves: the failure is told once, not at each save.
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(PrefsTest, ADirectoryThatCannotBeCreatedKeepsValuesInMemory) {
  // /dev/null is a device and not a directory, so nothing can be created beneath it, not even by
  // root.
  PlayerPrefs::openDirectory("/dev/null/jellyrun");
  expectMemoryOnlyStore(warnings_);
}

// Makes `dir` unwritable for this process, for as long as it lives: by its
// permissions, or, for root (whom permissions do not bind), by mounting it
// onto itself read-only.
class ReadOnlyDirectory {
 public:
  // A failure is kept as text in problem_ and not thrown, so the test can give it as the reason
  // for skipping.
  explicit ReadOnlyDirectory(const fs::path& dir) : dir_(dir) {
    if (::geteuid() != 0) {
      // The execute bit stays, so a file inside can still be opened by name; only adding, renaming
      // and removing entries is refused.
      fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    } else if (::mount(dir_.c_str(), dir_.c_str(), nullptr, MS_BIND, nullptr) == 0) {
      // Set before the remount is tried, so the destructor takes the bind mount away even when the
      // remount fails.
      mounted_ = true;
      // The first bind call ignores MS_RDONLY, so making the mount read-only takes this second
      // call.
      if (::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        problem_ = std::string("cannot remount it read-only: ") + std::strerror(errno);
    } else {
      problem_ = std::string("cannot mount it read-only: ") + std::strerror(errno);
    }
    // Checks the outcome itself, whichever way was taken above.
    if (problem_.empty() && ::access(dir_.c_str(), W_OK) == 0) problem_ = "it is still writable";
  }
  ~ReadOnlyDirectory() {
    // MNT_DETACH works even while something inside is still in use. It comes before the
    // permissions, because a read-only mount refuses to have them changed.
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    fs::permissions(dir_, fs::perms::owner_all);
  }
  const std::string& problem() const { return problem_; }

 private:
  fs::path dir_;
  bool mounted_ = false;
  // Empty when the directory was found to be unwritable.
  std::string problem_;
};

TEST_F(PrefsTest, AReadOnlyDirectoryKeepsValuesInMemory) {
  fs::create_directories(dir_);
  PlayerPrefs::openDirectory(dir_.string());
  // Saved while writing still works, so the test can tell that reading goes on after writing is
  // refused.
  PlayerPrefs::SetInt("level", 2);
  PlayerPrefs::Save();
  {
    // The block ends the read-only state before the checks below and before TearDown has to delete
    // the directory; leaving the test early ends it as well.
    ReadOnlyDirectory readOnly(dir_);
    if (!readOnly.problem().empty()) SKIP_OR_FAIL(Root, "the directory cannot be made read-only: " + readOnly.problem());

    PlayerPrefs::openDirectory(dir_.string());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
    expectMemoryOnlyStore(warnings_);
  }
  EXPECT_TRUE(filesStartingWith(dir_, "prefs.json.tmp-").empty());
  PlayerPrefs::useMemory();
  PlayerPrefs::openDirectory(dir_.string());
  // The directory is writable again by now, yet the 5 set in memory was not written on the way
  // out.
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 2) << "the file on disk keeps its last saved value";
}

// --- a backend other than the file ---------------------------------------------------------

class RecordingBackend : public engine::PrefsBackend {
 public:
  // Kept apart from the backend because useBackend takes ownership of that object. Through the
  // record a test still sees what was written and can change the answers while the store is in
  // use.
  struct Record {
    // Handed out at each load, so changing it in the middle of a test plays the part of another
    // copy's save.
    std::string loadText;
    std::vector<std::string> saved;
    std::vector<std::string> setAside;
    engine::PrefsLock lockAnswer = engine::PrefsLock::Held;  // what a try for the lock comes to
    int refusals = 0;  // tries answered Busy before the answer above
  };
  explicit RecordingBackend(Record& r) : r_(r) {}
  std::string load() override { return r_.loadText; }
  bool save(const std::string& text) override {
    r_.saved.push_back(text);
    return true;
  }
  std::string setAside(const std::string& text) override {
    r_.setAside.push_back(text);
    return "aside";
  }
  // Answers at once, whatever wait is asked for. With refusals at 3 it gives Busy three times and
  // lockAnswer from the fourth try on.
  engine::PrefsLock lock(int /*waitMs*/) override {
    if (r_.refusals > 0) {
      --r_.refusals;
      return engine::PrefsLock::Busy;
    }
    return r_.lockAnswer;
  }
  // The reason that the warnings for Unavailable are expected to quote in brackets.
  std::string lockProblem() override { return "Too many open files"; }

 private:
  Record& r_;
};

TEST_F(PrefsTest, BackendReceivesTheFramesChangesInOneWriteAndBadTextIsSetAside) {
  RecordingBackend::Record rec;
  // Cut off before its closing braces, so it is refused and must reach setAside word for word.
  rec.loadText = R"({"int":{"level":4)";
  PlayerPrefs::useBackend(std::make_unique<RecordingBackend>(rec));
  EXPECT_EQ(rec.setAside, std::vector<std::string>{rec.loadText});
  EXPECT_EQ(warnings_.size(), 1u);
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));

  PlayerPrefs::SetInt("level", 2);
  PlayerPrefs::SetString("COIN_COUNT", "5");
  EXPECT_TRUE(rec.saved.empty()) << "changes wait for the save at the end of the frame";
  PlayerPrefs::Save();
  PlayerPrefs::Save();  // nothing new: nothing written
  // Two changes and two saves come to one write that holds both values.
  ASSERT_EQ(rec.saved.size(), 1u);
  engine::PrefsData last;
  ASSERT_TRUE(engine::parsePrefs(rec.saved.back(), last));
  EXPECT_EQ(last.ints.at("level"), 2);
  EXPECT_EQ(last.strings.at("COIN_COUNT"), "5");
}

// Written without the lock, a save could replace the other copy's newer one
// with values read before it: it waits, and the changes go with a later save.
TEST_F(PrefsTest, ASaveIsPutOffWhileAnotherCopyHoldsTheLockAndLosesNothing) {
  RecordingBackend::Record rec;
  rec.loadText = R"({"int":{"level":7},"float":{},"string":{}})";
  PlayerPrefs::useBackend(std::make_unique<RecordingBackend>(rec));
  // Changed only after the store has loaded, so the busy lock meets the save and not the opening.
  rec.lockAnswer = engine::PrefsLock::Busy;
  PlayerPrefs::SetInt("AudioStatus", 0);
  PlayerPrefs::Save();
  PlayerPrefs::Save();
  EXPECT_TRUE(rec.saved.empty()) << "nothing is written without the lock";
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(PlayerPrefs::GetInt("AudioStatus", 1), 0) << "this copy goes on with its change";
  EXPECT_EQ(warnings_.size(), 1u) << "said once";

  rec.loadText = R"({"int":{"level":8},"float":{},"string":{}})";  // the other copy's save
  rec.lockAnswer = engine::PrefsLock::Held;
  // With the lock held, the store has to load again and put its own change on top: level 8 from
  // the new text, AudioStatus 0 from here. Writing out what it read at the start would bring back
  // level 7.
  PlayerPrefs::Save();
  ASSERT_EQ(rec.saved.size(), 1u);
  engine::PrefsData last;
  ASSERT_TRUE(engine::parsePrefs(rec.saved.back(), last));
  EXPECT_EQ(last.ints.at("level"), 8) << "the other copy's save stays";
  EXPECT_EQ(last.ints.at("AudioStatus"), 0);
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

// What a try for the lock comes to decides whether the frame's save is
// written, put off, or written without a lock, and the log tells the three
// apart: a place without locks is not "another copy", and a lock that could
// not be asked for (no file handles left) never lets a save go unlocked.
TEST_F(PrefsTest, EachAnswerOfTheLockIsSavedOrPutOffAndToldApart) {
  using engine::PrefsLock;
  struct Case {
    const char* name;
    PrefsLock answer;
    bool written;
    const char* warning;  // said once, however many frames try
  };
  const Case cases[] = {
      {"held", PrefsLock::Held, true, nullptr},
      {"another copy holds it", PrefsLock::Busy, false, "another copy of the game holds the store's lock"},
      {"it cannot be asked for", PrefsLock::Unavailable, false, "cannot take the store's lock (Too many open files)"},
      {"the file system has no locks", PrefsLock::Unsupported, true,
       "locks are not supported here; saving without one, so two copies of the game at once are not safe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    warnings_.clear();
    RecordingBackend::Record rec;
    rec.loadText = R"({"int":{},"float":{},"string":{}})";
    PlayerPrefs::useBackend(std::make_unique<RecordingBackend>(rec));
    rec.lockAnswer = c.answer;
    // Each frame changes the value, so a case that may write saves three times, while one that is
    // put off still has a single warning after three tries.
    for (int frame = 1; frame <= 3; ++frame) {
      PlayerPrefs::SetInt("level", frame);
      PlayerPrefs::Save();
    }
    EXPECT_EQ(rec.saved.size(), c.written ? 3u : 0u);
    EXPECT_EQ(PlayerPrefs::HasUnsavedChanges(), !c.written);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3) << "the game goes on with its changes";
    // An ASSERT, because warnings_[0] is read next and needs an entry to be there.
    ASSERT_EQ(warnings_.size(), c.warning ? 1u : 0u);
    if (c.warning) {
      EXPECT_NE(warnings_[0].find(c.warning), std::string::npos) << warnings_[0];
    }
    PlayerPrefs::useMemory();  // before the record the backend writes to goes
  }
}

// The run's last save waits out a copy that holds the lock briefly, and
// says plainly what is lost when the lock is never let go or cannot be had.
TEST_F(PrefsTest, TheSaveAtExitWaitsForTheLockOrSaysWhatIsNotSaved) {
  using engine::PrefsLock;
  struct Case {
    const char* name;
    int refusals;
    PrefsLock answer;
    size_t writes;
    const char* loss;  // the warning naming what is not saved, if any
  };
  // Three refusals mean the lock is had on the fourth try, all within one SaveAtExit call. A
  // lasting Busy or Unavailable never turns into Held, so there the call has to give up and report
  // the one change made below.
  const Case cases[] = {
      {"the lock is let go after a few tries", 3, PrefsLock::Held, 1, nullptr},
      {"the lock is never let go", 0, PrefsLock::Busy, 0, "another copy of the game kept the store's lock; 1 change(s)"},
      {"the lock can never be asked for", 0, PrefsLock::Unavailable, 0,
       "could not take the store's lock (Too many open files); 1 change(s)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    warnings_.clear();
    RecordingBackend::Record rec;
    rec.loadText = R"({"int":{},"float":{},"string":{}})";
    PlayerPrefs::useBackend(std::make_unique<RecordingBackend>(rec));
    rec.refusals = c.refusals;
    rec.lockAnswer = c.answer;
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SaveAtExit(5);
    EXPECT_EQ(rec.saved.size(), c.writes);
    EXPECT_EQ(PlayerPrefs::HasUnsavedChanges(), c.loss != nullptr);
    bool reported = false;
    // Other warnings may come as well, so the list is searched for the loss. c.loss is tested
    // first, since find() must not be given a null pointer.
    for (const std::string& w : warnings_) reported |= c.loss && w.find(c.loss) != std::string::npos;
    EXPECT_EQ(reported, c.loss != nullptr);
    PlayerPrefs::useMemory();  // before the record the backend writes to goes
  }
}

// --- killed while writing --------------------------------------------------------------------

// A child process writes as fast as it can and is killed at random moments;
// the file it leaves must always be a whole store, never a torn one.
TEST_F(PrefsTest, KillingTheWriterAtAnyMomentLeavesAWholeFile) {
  PlayerPrefs::openDirectory(dir_.string());
  PlayerPrefs::SetInt("counter", 0);
  // Writes the counter out and leaves the directory, so the parent is not using it when it forks,
  // and the first child finds a file to go on from.
  PlayerPrefs::useMemory();

  // The fixed seed gives the same series of delays on each run, though where the child stands when
  // a delay ends still varies.
  std::mt19937 rng(1234);
  int lastCounter = 0;
  for (int round = 0; round < 20; ++round) {
    // The child reports each finished write on a pipe, so every round is
    // known to interrupt a writer that is under way.
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(progress[0]);
      ::fcntl(progress[1], F_SETFL, O_NONBLOCK);
      Log::setSink({});
      PlayerPrefs::openDirectory(dir_.string());
      // Goes on from the counter the previous child left, which is why the parent may demand that
      // it never falls. The loop has no end of its own, so the child does not run on into the
      // checks below.
      for (int i = PlayerPrefs::GetInt("counter") + 1;; ++i) {
        // Length and letter both change with i: 1 gives 21000 times 'b', 2 gives 22000 times 'c'.
        // A file mixed from two neighbouring writes would hold two different letters.
        PlayerPrefs::SetString("pad", std::string(20000 + (i % 7) * 1000, static_cast<char>('a' + i % 26)));
        PlayerPrefs::SetInt("counter", i);
        PlayerPrefs::Save();
        [[maybe_unused]] ssize_t n = ::write(progress[1], "w", 1);
      }
    }
    ::close(progress[1]);
    char byte;
    // Waits for the first finished save. If the child ends before that, the read returns 0 instead
    // of hanging, because the parent has closed its own copy of the write end.
    ASSERT_EQ(::read(progress[0], &byte, 1), 1) << "the writer died before writing";
    ::close(progress[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 10000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::PrefsData data;
    std::string text = readFile(file());
    ASSERT_TRUE(engine::parsePrefs(text, data)) << "round " << round << ": torn file";
    int counter = data.ints.at("counter");
    // A lower counter would mean that a save reported as finished in an earlier round had been
    // lost.
    EXPECT_GE(counter, lastCounter);
    lastCounter = counter;
    // The file written before the first round has no pad, so its absence is not taken as a
    // failure.
    if (auto pad = data.strings.find("pad"); pad != data.strings.end()) {
      EXPECT_EQ(pad->second.find_first_not_of(pad->second[0]), std::string::npos) << "mixed contents";
    }
  }
  EXPECT_GT(lastCounter, 0) << "the writer never got to write";

  // Opening the directory clears temporaries the killed writers left behind.
  PlayerPrefs::openDirectory(dir_.string());
  EXPECT_TRUE(filesStartingWith(dir_, "prefs.json.tmp-").empty());
  // Covers the parent's openings only: the children are separate processes and cannot add to this
  // list.
  EXPECT_TRUE(warnings_.empty());
}

}  // namespace
