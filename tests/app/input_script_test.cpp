// Scripted input: good and bad lines, ordering, hostile text, and replay
// through the engine's input.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/input_script.h"
#include "platform/input.h"

using engine::TouchPhase;
using jelly::ScriptEvent;

namespace {

// A rejected script is a non-fatal failure here, so the caller still gets a list back; tests that
// index it check its size with ASSERT first.
std::vector<ScriptEvent> parseOk(const std::string& text) {
  std::vector<ScriptEvent> events;
  std::string error;
  EXPECT_TRUE(jelly::parseInputScript(text, events, error)) << text << " -> " << error;
  return events;
}

std::string parseError(const std::string& text) {
  // The list starts with one event, so the emptiness check below proves that the parser cleared
  // it, not merely that it added nothing.
  std::vector<ScriptEvent> events{ScriptEvent{}};
  std::string error;
  EXPECT_FALSE(jelly::parseInputScript(text, events, error)) << text;
  EXPECT_TRUE(events.empty()) << "a failed parse must leave no events";
  return error;
}

// The text mixes comments on their own line and after an event, blank lines, a tab between fields,
// trailing spaces and a CRLF ending. Eight lines go in and five events come out; -3e1 reads as
// -30.
TEST(InputScript, ReadsTouchesAndKeys) {
  auto events = parseOk(
      "# a swipe to the left, then a pause\n"
      "10 touch began 270 480\n"
      "\n"
      "11\ttouch moved 200.5 -3e1  \n"
      "12 touch ended 100 480   # released\n"
      "   \t\n"
      "30 key down escape\r\n"
      "31 key up escape\n");
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].frame, 10);
  EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Touch);
  EXPECT_EQ(events[0].phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(events[0].pos.x, 270);
  EXPECT_FLOAT_EQ(events[0].pos.y, 480);
  EXPECT_EQ(events[1].phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(events[1].pos.x, 200.5f);
  EXPECT_FLOAT_EQ(events[1].pos.y, -30);
  EXPECT_EQ(events[2].phase, TouchPhase::Ended);
  EXPECT_EQ(events[3].kind, ScriptEvent::Kind::Key);
  EXPECT_TRUE(events[3].keyDown);
  EXPECT_EQ(events[3].key, "escape");
  EXPECT_FALSE(events[4].keyDown);
  EXPECT_EQ(events[4].frame, 31);
}

// The frames come as 5, 2, 5, 0, 2 and must leave as 0, 2, 2, 5, 5. Order within a frame carries
// meaning: swapped, the touch of frame 2 would end before it began. In frame 5, b stays ahead of
// a, so key names play no part.
TEST(InputScript, EventsAreOrderedByFrameKeepingFileOrderWithinAFrame) {
  auto events = parseOk(
      "5 key down b\n"
      "2 touch began 1 1\n"
      "5 key down a\n"
      "0 key up c\n"
      "2 touch ended 1 1\n");
  ASSERT_EQ(events.size(), 5u);
  std::vector<long> frames;
  for (const auto& e : events) frames.push_back(e.frame);
  EXPECT_EQ(frames, (std::vector<long>{0, 2, 2, 5, 5}));
  EXPECT_EQ(events[1].phase, TouchPhase::Began);
  EXPECT_EQ(events[2].phase, TouchPhase::Ended);
  EXPECT_EQ(events[3].key, "b");
  EXPECT_EQ(events[4].key, "a");
}

// A script without events is valid, not an error. The byte-order mark has to be skipped, or the #
// after it would no longer open the line.
TEST(InputScript, EmptyAndCommentOnlyScriptsHaveNoEvents) {
  EXPECT_TRUE(parseOk("").empty());
  EXPECT_TRUE(parseOk("\n\n# nothing\n   # still nothing\n").empty());
  EXPECT_TRUE(parseOk("\xEF\xBB\xBF# saved by an editor with a byte-order mark\n").empty());
  EXPECT_EQ(parseOk("7 key down space").size(), 1u) << "the last line needs no newline";
}

struct BadLine {
  std::string text;
  const char* expect;  // the message begins with this
};

TEST(InputScript, ABadLineIsAnErrorNamingItsNumber) {
  const BadLine cases[] = {
      {"x touch began 1 2",                     "input line 1: frame 'x'"},
      {"-1 touch began 1 2",                    "input line 1: frame '-1'"},
      {"1.5 key down a",                        "input line 1: frame '1.5'"},
      {"99999999999999999999 key down a",       "input line 1: frame '9999"},
      {"3",                                     "input line 1: expected 'touch', 'key', 'pad' or 'density'"},
      {"3 pad",                                 "input line 1: a pad event is press, release or stick"},
      {"3 pad push south",                      "input line 1: a pad event is press, release or stick"},
      {"3 pad press",                           "input line 1: a pad button needs a name"},
      {"3 pad press a",                         "input line 1: unknown pad button 'a'"},
      {"3 pad release south x",                 "input line 1: unexpected 'x'"},
      {"3 pad stick 1",                         "input line 1: the stick needs X Y"},
      {"3 pad stick 1.5 0",                     "input line 1: stick '1.5' '0'"},
      {"3 pad stick 0 nan",                     "input line 1: stick '0' 'nan'"},
      {"3 pad stick 0 0 0",                     "input line 1: unexpected '0'"},
      {"3 density",                             "input line 1: a density change needs"},
      {"3 density 0",                           "input line 1: density '0'"},
      {"3 density -2",                          "input line 1: density '-2'"},
      {"3 density 17",                          "input line 1: density '17'"},
      {"3 density nan",                         "input line 1: density 'nan'"},
      {"3 density 2 x",                         "input line 1: unexpected 'x'"},
      {"3 tap 1 2",                             "input line 1: unknown event 'tap'"},
      {"3 TOUCH began 1 2",                     "input line 1: unknown event 'TOUCH'"},
      {"3 touch began 1",                       "input line 1: a touch needs"},
      {"3 touch pressed 1 2",                   "input line 1: unknown touch phase 'pressed'"},
      {"3 touch stationary 1 2",                "input line 1: unknown touch phase"},
      {"3 touch began one 2",                   "input line 1: X 'one'"},
      {"3 touch began 1 2px",                   "input line 1: Y '2px'"},
      {"3 touch began nan 2",                   "input line 1: X 'nan'"},
      {"3 touch began 1 inf",                   "input line 1: Y 'inf'"},
      {"3 touch began 1e39 2",                  "input line 1: X '1e39'"},
      {"3 touch began 1 2 3",                   "input line 1: unexpected '3'"},
      {"3 key down",                            "input line 1: a key event needs"},
      {"3 key press a",                         "input line 1: key direction 'press'"},
      {"3 key down a b",                        "input line 1: unexpected 'b'"},
      {"3 key down a;rm",                       "input line 1: key name 'a;rm'"},
      {"3 key down " + std::string(33, 'k'),    "input line 1: key name"},
      {"1 key down a\n\n# ok\n2 key up",        "input line 4: a key event needs"},
      {"1 key down a\n" + std::string(4097, ' '), "input line 2: longer than 4096"},
      {std::string("3 key down a\0b", 14),      "input line 1: key name 'a\\x00b'"},
  };
  for (const BadLine& c : cases) {
    std::string error = parseError(c.text);
    // rfind from position 0 can match at the very start alone, so this is a prefix test; a
    // differing message gives npos.
    EXPECT_EQ(error.rfind(c.expect, 0), 0u) << "got: " << error;
  }
}

// The event takes 12 characters and spaces fill the rest: 4084 of them for the 4096 named in the
// too-long message. With the 4097 row above, this pins the limit from both sides.
TEST(InputScript, ALineOfExactlyTheLimitIsAccepted) {
  std::string line = "4 key down a";
  line += std::string(jelly::kMaxInputLineLength - line.size(), ' ');
  EXPECT_EQ(parseOk(line).size(), 1u);
}

TEST(InputScript, HostileTextNeverCrashesAndErrorsStayShort) {
  // The fixed seed gives the same 300 texts in each run, so a failing round can be repeated.
  std::mt19937 rng(7);
  static const char kAlphabet[] = "0123456789 \t\n#.-e+touchbeganmovedendedkeyupdown\r\x00\xff";
  // The alphabet holds a zero byte, so its length comes from the array; built from the pointer
  // alone, the string would stop there and lose the last byte.
  const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    size_t length = rng() % 400;
    for (size_t i = 0; i < length; ++i) text += alphabet[rng() % alphabet.size()];
    std::vector<ScriptEvent> events;
    std::string error;
    // Random text may parse or not. Either way the result has rules to keep: ordered events on
    // success, an empty list and a short message on failure.
    if (jelly::parseInputScript(text, events, error)) {
      for (size_t i = 1; i < events.size(); ++i) EXPECT_LE(events[i - 1].frame, events[i].frame);
    } else {
      EXPECT_TRUE(events.empty());
      EXPECT_LT(error.size(), 200u) << "an error quotes a bounded piece of the line";
    }
  }
  // One enormous line and a great many short ones.
  EXPECT_FALSE(parseError(std::string(1 << 20, '9')).empty());
  std::string many;
  for (int i = 0; i < 20000; ++i) many += std::to_string(i) + " key down a\n";
  EXPECT_EQ(parseOk(many).size(), 20000u);
}

TEST(InputScript, LoadingReportsAMissingFileAndParsesAnExistingOne) {
  std::vector<ScriptEvent> events;
  std::string error;
  EXPECT_FALSE(jelly::loadInputScript("/nonexistent/input.txt", events, error));
  EXPECT_NE(error.find("/nonexistent/input.txt"), std::string::npos);

  auto path = std::filesystem::temp_directory_path() / ("jr-input-" + std::to_string(::getpid()) + ".txt");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the load below opens it.
  std::ofstream(path) << "1 key down a\n2 key oops a\n";
  EXPECT_FALSE(jelly::loadInputScript(path.string(), events, error));
  EXPECT_EQ(error.rfind("input line 2:", 0), 0u) << error;
  std::ofstream(path) << "1 key down a\n";
  EXPECT_TRUE(jelly::loadInputScript(path.string(), events, error)) << error;
  // The same list went through the rejected file, whose first line was good; a size of 1 shows
  // that nothing of it was kept.
  EXPECT_EQ(events.size(), 1u);
  std::filesystem::remove(path);
}

// --- replay ---------------------------------------------------------------------

class InputScriptPlayerTest : public ::testing::Test {
 protected:
  // The input state is static and outlives a test, so it is cleared on both sides: a key left down
  // would reach the next test.
  void SetUp() override { engine::Input::reset(); }
  void TearDown() override { engine::Input::reset(); }

  // One frame as the engine runs it: the script feeds, then input is latched.
  void frame(jelly::InputScriptPlayer& player, long n) {
    // Feeding comes first because beginFrame latches what has been injected so far; the other way
    // round, events would show a frame late.
    player.feed(n);
    engine::Input::beginFrame();
  }
};

TEST_F(InputScriptPlayerTest, EachFrameReceivesItsOwnEvents) {
  jelly::InputScriptPlayer player(parseOk(
      "1 touch began 10 20\n"
      "2 touch moved 30 20\n"
      "2 key down space\n"
      "4 touch ended 50 20\n"
      "4 key up space\n"));

  frame(player, 0);
  EXPECT_EQ(engine::Input::touchCount(), 0);

  frame(player, 1);
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Began);

  frame(player, 2);
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.x, 30);
  EXPECT_TRUE(engine::Input::GetKeyDown("space"));

  // Space is still held, but GetKeyDown reports just the frame of the press. The player is not
  // finished while the events of frame 4 wait.
  frame(player, 3);
  EXPECT_FALSE(engine::Input::GetKeyDown("space"));
  EXPECT_FALSE(player.finished());

  frame(player, 4);
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.x, 50);
  EXPECT_TRUE(engine::Input::GetKeyUp("space"));
  EXPECT_TRUE(player.finished());
}

TEST_F(InputScriptPlayerTest, ADensityLineSetsTheScreensDensityInItsFrame) {
  jelly::InputScriptPlayer player(parseOk("2 density 3\n4 density 1.5\n"));
  engine::Screen::setDensity(1);
  // Frame 1 comes before the first line is due and keeps the starting 1. Frame 3 has no line and
  // expects 3 again, since a density stays until the next is set.
  for (const auto& [frameNumber, density] : {std::pair{1L, 1.0f}, {2L, 3.0f}, {3L, 3.0f}, {4L, 1.5f}}) {
    frame(player, frameNumber);
    EXPECT_FLOAT_EQ(engine::Screen::density(), density) << "frame " << frameNumber;
  }
  engine::Screen::setDensity(1);
}

TEST_F(InputScriptPlayerTest, PadLinesGoThroughTheGamepadReading) {
  jelly::InputScriptPlayer player(parseOk(
      "1 pad press south\n"
      "2 pad release south\n"
      "3 pad stick 0.9 0.2\n"
      "4 pad stick 1 0\n"      // still the same push
      "5 pad stick 0 0\n"
      "6 pad press up\n"));
  struct Expect {
    long frame;
    const char* down;  // the pad key pressed in the frame, or "" for none
  };
  // The stick acts like a button: 0.9, 0.2 leans mostly right and gives pad_right once, 1, 0 is no
  // new press, and 0, 0 lets go without pressing anything. Releasing south in frame 2 is silent
  // too.
  const Expect expected[] = {{1, "pad_south"}, {2, ""}, {3, "pad_right"}, {4, ""}, {5, ""}, {6, "pad_up"}};
  const char* const names[] = {"pad_south", "pad_right", "pad_up", "pad_left", "pad_down"};
  for (const Expect& e : expected) {
    frame(player, e.frame);
    // Pressed names are joined, so two presses in one frame, such as pad_southpad_right, differ
    // from the single name expected and fail.
    std::string down;
    for (const char* name : names)
      if (engine::Input::GetKeyDown(name)) down += name;
    EXPECT_EQ(down, e.down) << "frame " << e.frame;
  }
  EXPECT_EQ(engine::Input::lastDevice(), engine::InputDevice::Gamepad);
}

// Feeding frame 4 delivers the event of frame 3 and leaves that of frame 5 waiting until frame 9
// is fed. Without this, a skipped frame could lose a key's release and leave the key held.
TEST_F(InputScriptPlayerTest, EventsOfSkippedFramesArriveLateNotNever) {
  jelly::InputScriptPlayer player(parseOk("3 key down a\n5 key up a\n"));
  frame(player, 4);
  EXPECT_TRUE(engine::Input::GetKeyDown("a"));
  EXPECT_FALSE(engine::Input::GetKeyUp("a"));
  frame(player, 9);
  EXPECT_TRUE(engine::Input::GetKeyUp("a"));
  frame(player, 10);
  EXPECT_FALSE(engine::Input::GetKeyUp("a")) << "an event is fed once";
}

}  // namespace
