// The command line: accepted flags and the errors for bad ones.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_line.h"

using jelly::Options;
using jelly::ParseResult;

namespace {

// Runs argument lists through parseCommandLine and checks the three things it hands back: the
// result kind, the options and the error text. parse() gathers these into a new Parsed per call,
// so options set by one command line cannot show up in another's checks. The cases go from
// defaults and accepted flags to early stops for help and version, then to a table of rejected
// input. The fixture at the end tests defaultDataDir, which depends on the process environment, so
// it puts HOME and XDG_DATA_HOME back afterwards.
struct Parsed {
  ParseResult result;
  Options options;
  std::string error;
};

// Takes the list by value because it adds the program name in front and lends out writable
// pointers to its own strings.
Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "jellyrun");
  // Filled after the insert above, since growing args later would move the strings and leave these
  // pointers dangling. They are valid until parse returns.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // A real argv ends in a null pointer that argc does not count: {"--help"} gives argc 2 and three
  // pointers.
  argv.push_back(nullptr);
  Parsed p;
  p.result = jelly::parseCommandLine(static_cast<int>(args.size()), argv.data(), p.options, p.error);
  return p;
}

TEST(CommandLine, NoFlagsGiveTheDefaults) {
  Parsed p = parse({});
  ASSERT_EQ(p.result, ParseResult::Ok);
  const Options& o = p.options;
  EXPECT_FALSE(o.headless);
  EXPECT_TRUE(o.dataDir.empty());
  EXPECT_FALSE(o.seed);
  EXPECT_FALSE(o.frames);
  EXPECT_DOUBLE_EQ(o.fps, 60);
  EXPECT_FALSE(o.autoplay);
  EXPECT_EQ(o.scene, "MainMenu");
  EXPECT_EQ(o.width, 540);
  EXPECT_EQ(o.height, 960);
  EXPECT_TRUE(o.inputFile.empty() && o.reportFile.empty() && o.screenshotFile.empty());
  EXPECT_FALSE(o.screenshotFrame);
}

// The seed is 2^64 - 1, the largest unsigned 64-bit value, so a parser going through a signed or
// floating type would fail here. The height uses the "=" form while the other values are separate
// words, which covers both spellings. Screenshot frame 299 fits within the 300 frames asked for.
TEST(CommandLine, EveryFlagSetsItsOption) {
  Parsed p = parse({"--headless", "--data-dir", "/tmp/d", "--seed", "18446744073709551615", "--frames", "300",
                    "--fps", "30.5", "--autoplay", "endless", "--scene", "Game", "--width", "1080", "--height=1920",
                    "--input", "in.txt", "--report", "r.json", "--screenshot", "s.png", "--screenshot-frame", "299"});
  ASSERT_EQ(p.result, ParseResult::Ok) << p.error;
  const Options& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.frames, 300);
  EXPECT_DOUBLE_EQ(o.fps, 30.5);
  EXPECT_TRUE(o.autoplay);
  EXPECT_TRUE(o.autoplayEndless);
  EXPECT_EQ(o.scene, "Game");
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  EXPECT_EQ(o.inputFile, "in.txt");
  EXPECT_EQ(o.reportFile, "r.json");
  EXPECT_EQ(o.screenshotFile, "s.png");
  EXPECT_EQ(o.screenshotFrame, 299);
}

// The value of --autoplay is optional, so the parser has to look at the next word without
// swallowing it: --headless after it must still take effect as a flag. With --autoplay as the last
// word there is nothing to look at, and that must be accepted too.
TEST(CommandLine, AutoplayTakesEndlessOnlyWhenItFollows) {
  Parsed plain = parse({"--autoplay", "--headless"});
  ASSERT_EQ(plain.result, ParseResult::Ok) << plain.error;
  EXPECT_TRUE(plain.options.autoplay);
  EXPECT_FALSE(plain.options.autoplayEndless);
  EXPECT_TRUE(plain.options.headless);

  Parsed last = parse({"--headless", "--autoplay"});
  ASSERT_EQ(last.result, ParseResult::Ok);
  EXPECT_TRUE(last.options.autoplay);

  Parsed inlineValue = parse({"--autoplay=endless"});
  ASSERT_EQ(inlineValue.result, ParseResult::Ok);
  EXPECT_TRUE(inlineValue.options.autoplayEndless);
}

TEST(CommandLine, HelpAndVersionWinOverEverythingAfterThem) {
  EXPECT_EQ(parse({"--help"}).result, ParseResult::Help);
  // If parsing went on to --bogus the result would be Error, so Help here shows that it stops at
  // the first such flag.
  EXPECT_EQ(parse({"--headless", "--help", "--bogus"}).result, ParseResult::Help);
  EXPECT_EQ(parse({"--headless", "--version", "--bogus"}).result, ParseResult::Version);
  EXPECT_NE(jelly::usage().find("--screenshot-frame"), std::string::npos);
}

struct BadArgs {
  std::vector<std::string> args;
  const char* mentions;  // the flag or word the message must name
};

// Rows are grouped by flag and sit at the edges of what is accepted. Seed 18446744073709551616 is
// one more than the largest 64-bit value, and 1e999 is beyond a double. A following flag does not
// count as the value of --data-dir, and "game" is refused where "Game" is accepted. The last four
// rows tie options together: a screenshot needs both its file and its frame, and frame 301 is
// refused in a run of 300.
TEST(CommandLine, BadFlagsAndValuesAreErrorsNamingTheFlag) {
  const BadArgs cases[] = {
      {{"--bogus"},                              "--bogus"},
      {{"-x"},                                   "-x"},
      {{"stray"},                                "stray"},
      {{"--headless=yes"},                       "--headless"},
      {{"--data-dir"},                           "--data-dir"},
      {{"--data-dir", ""},                       "--data-dir"},
      {{"--data-dir", "--headless"},             "--data-dir"},
      {{"--seed", "-1"},                         "--seed"},
      {{"--seed", "12x"},                        "--seed"},
      {{"--seed", "18446744073709551616"},       "--seed"},
      {{"--seed", " 5"},                         "--seed"},
      {{"--frames", "0"},                        "--frames"},
      {{"--frames", "-3"},                       "--frames"},
      {{"--frames", "1.5"},                      "--frames"},
      {{"--frames"},                             "--frames"},
      {{"--fps", "0"},                           "--fps"},
      {{"--fps", "-60"},                         "--fps"},
      {{"--fps", "nan"},                         "--fps"},
      {{"--fps", "inf"},                         "--fps"},
      {{"--fps", "1e999"},                       "--fps"},
      {{"--fps", "60fps"},                       "--fps"},
      {{"--autoplay=fast"},                      "--autoplay"},
      {{"--scene", "Credits"},                   "--scene"},
      {{"--scene", "game"},                      "--scene"},
      {{"--width", "0"},                         "--width"},
      {{"--width", "99999999999"},               "--width"},
      {{"--height", "-960"},                     "--height"},
      {{"--height", "tall"},                     "--height"},
      {{"--input"},                              "--input"},
      {{"--report", ""},                         "--report"},
      {{"--screenshot", "s.png"},                "--screenshot-frame"},
      {{"--screenshot-frame", "3"},              "--screenshot"},
      {{"--screenshot-frame", "x", "--screenshot", "s.png"}, "--screenshot-frame"},
      {{"--screenshot", "s.png", "--screenshot-frame", "301", "--frames", "300"}, "--screenshot-frame"},
  };
  for (const BadArgs& c : cases) {
    // Serves the failure output, to tell which row of the table went wrong.
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    Parsed p = parse(c.args);
    EXPECT_EQ(p.result, ParseResult::Error) << joined;
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << joined << "-> " << p.error;
  }
}

// The value holds a terminal's clear-screen sequence. Quoted raw in the message, it would act on
// the terminal of whoever reads the error, so the escape byte itself must not appear.
TEST(CommandLine, MessagesEscapeControlCharactersInValues) {
  Parsed p = parse({"--scene", "Ga\x1b[2Jme"});
  ASSERT_EQ(p.result, ParseResult::Error);
  EXPECT_EQ(p.error.find('\x1b'), std::string::npos) << p.error;
}

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    save("XDG_DATA_HOME", xdg_);
    save("HOME", home_);
  }
  void TearDown() override {
    restore("XDG_DATA_HOME", xdg_);
    restore("HOME", home_);
  }
  // A variable that is not set leaves the slot empty, which keeps "unset" apart from "set to
  // nothing". The text is copied because a later setenv may invalidate the pointer getenv
  // returned.
  static void save(const char* name, std::optional<std::string>& slot) {
    if (const char* v = std::getenv(name)) slot = v;
  }
  // An unset variable has to be removed again; writing an empty string would leave it defined for
  // later tests.
  static void restore(const char* name, const std::optional<std::string>& slot) {
    if (slot) ::setenv(name, slot->c_str(), 1);
    else ::unsetenv(name);
  }
  std::optional<std::string> xdg_, home_;
};

TEST_F(DataDirTest, FollowsXdgDataHomeThenHome) {
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data", 1);
  // Both variables are set here, so this shows which one wins.
  EXPECT_EQ(jelly::defaultDataDir(), "/data/jellyrun");
  ::setenv("XDG_DATA_HOME", "", 1);
  // An empty XDG_DATA_HOME counts as unset; used as it is, it would give "/jellyrun".
  EXPECT_EQ(jelly::defaultDataDir(), "/home/player/.local/share/jellyrun");
  ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
  EXPECT_EQ(jelly::defaultDataDir(), "/home/player/.local/share/jellyrun");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(jelly::defaultDataDir(), "/home/player/.local/share/jellyrun");
}

}  // namespace
