// Gamepads read as keys: the dead zone and one press per push of the stick,
// the d-pad and buttons, the standard browser layout, a pad going away, and
// the device the hints follow.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gamepad.h"
#include "platform/input.h"

namespace {

using engine::PadButton;
using engine::PadReader;
using engine::PadSample;

// Feeds hand-made pad samples through PadReader and compares the key presses and releases that
// come out, then checks how a browser's button and axis arrays become such a sample. The last part
// sends samples through Gamepads into the shared Input, where beginFrame must run before a press,
// a release or the last device is checked.
PadSample stick(float x, float y) {
  PadSample s;
  s.stickX = x;
  s.stickY = y;
  return s;
}

PadSample button(PadButton b) {
  PadSample s;
  s.set(b, true);
  return s;
}

// The key changes each sample gives, as "+name" or "-name", one string a sample.
std::vector<std::string> read(const std::vector<PadSample>& samples) {
  // One reader for the whole list: it remembers what is held, which is why a repeated push gives
  // no second press.
  PadReader reader;
  std::vector<std::string> out;
  for (const PadSample& s : samples) {
    std::string changes;
    // Changes within one sample are joined in the order they are reported, so the expected strings
    // check that order too.
    reader.read(s, [&](std::string_view name, bool down) {
      if (!changes.empty()) changes += ' ';
      changes += (down ? "+" : "-") + std::string(name);
    });
    // A sample without changes still adds an empty string, which keeps the results in step with
    // the samples.
    out.push_back(changes);
  }
  return out;
}

struct StickCase {
  const char* what;
  std::vector<PadSample> samples;
  std::vector<std::string> changes;
};

TEST(PadReaderTest, TheStickPressesOncePerPushPastTheDeadZone) {
  // The values bracket two thresholds. 0.45 does not press and 0.6 does; once held, 0.35 keeps the
  // direction and 0.25 lets it go. The gap between them stops a stick resting near one value from
  // pressing over and over.
  const StickCase cases[] = {
      {"inside the dead zone nothing presses", {stick(0.45f, 0), stick(-0.2f, 0.4f)}, {"", ""}},
      {"a push right presses once while held",
       {stick(0.8f, 0), stick(0.9f, 0.1f), stick(1, 0), stick(0, 0)},
       {"+pad_right", "", "", "-pad_right"}},
      {"between release and press the held direction stays",
       {stick(0.6f, 0), stick(0.35f, 0), stick(0.6f, 0), stick(0.25f, 0), stick(0.6f, 0)},
       {"+pad_right", "", "", "-pad_right", "+pad_right"}},
      {"the leading axis decides a diagonal",
       {stick(0.5f, 0.7f), stick(0, 0), stick(-0.7f, -0.6f)},
       {"+pad_up", "-pad_up", "+pad_left"}},
      {"a flick to the other side in one sample presses the other side",
       {stick(-0.9f, 0), stick(0.9f, 0)},
       {"+pad_left", "-pad_left +pad_right"}},
      {"rolling from left to down lets go of left first",
       {stick(-0.9f, 0), stick(-0.2f, -0.9f)},
       {"+pad_left", "+pad_down -pad_left"}},
  };
  for (const StickCase& c : cases) EXPECT_EQ(read(c.samples), c.changes) << c.what;
}

TEST(PadReaderTest, ButtonsAndTheDpadPressAndReleaseByName) {
  EXPECT_EQ(read({button(PadButton::South), button(PadButton::South), PadSample{}}),
            (std::vector<std::string>{"+pad_south", "", "-pad_south"}));
  // The second sample swaps one button for another, so it holds both a press and a release.
  EXPECT_EQ(read({button(PadButton::DpadLeft), button(PadButton::Start), PadSample{}}),
            (std::vector<std::string>{"+pad_left", "+pad_start -pad_left", "-pad_start"}));
  // The d-pad and the stick pressing the same way are one press.
  PadSample both = stick(1, 0);
  both.set(PadButton::DpadRight, true);
  // The d-pad lets go in the second sample while the stick still points right, so nothing changes;
  // the release comes when neither holds the key.
  EXPECT_EQ(read({both, stick(1, 0), PadSample{}}), (std::vector<std::string>{"+pad_right", "", "-pad_right"}));
}

TEST(PadLayoutTest, TheStandardLayoutMapsTheBrowsersButtonsAndTurnsTheStickUpright) {
  bool buttons[17] = {};
  buttons[1] = true;   // east
  buttons[9] = true;   // start
  buttons[14] = true;  // d-pad left
  const double axes[4] = {0.25, -0.75, 0, 0};
  const PadSample s = engine::padSampleFromStandardLayout(buttons, 17, axes, 4);
  EXPECT_TRUE(s.pressed(PadButton::East));
  EXPECT_TRUE(s.pressed(PadButton::Start));
  EXPECT_TRUE(s.pressed(PadButton::DpadLeft));
  EXPECT_FALSE(s.pressed(PadButton::South));
  EXPECT_FALSE(s.pressed(PadButton::DpadRight));
  EXPECT_FLOAT_EQ(s.stickX, 0.25f);
  EXPECT_FLOAT_EQ(s.stickY, 0.75f) << "browsers count the stick's y downwards";

  // A pad with fewer buttons and axes, or a broken axis, reads as released and centred.
  const double broken[1] = {std::numeric_limits<double>::quiet_NaN()};
  // The counts limit what is read: with 2 buttons, index 9 is ignored although the array has it
  // set, so Start stays up. With 1 axis, x is the NaN and y is absent.
  const PadSample small = engine::padSampleFromStandardLayout(buttons, 2, broken, 1);
  EXPECT_TRUE(small.pressed(PadButton::East));
  EXPECT_FALSE(small.pressed(PadButton::Start));
  // NaN equals nothing, not even itself, so this would fail if the broken axis came through.
  EXPECT_EQ(small.stickX, 0);
  EXPECT_EQ(small.stickY, 0);
}

// Input is shared by the whole test program, so it is reset on both sides of a test. The device is
// set back separately, so that a pad or keyboard used here does not carry over to later tests.
class GamepadInputTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Input::reset(); }
  void TearDown() override {
    engine::Input::reset();
    engine::Input::assumeDevice(engine::InputDevice::Touch);
  }
};

TEST_F(GamepadInputTest, APadThatGoesAwayLetsGoOfWhatItHeld) {
  engine::Gamepads::sample(0, button(PadButton::South));
  engine::Input::beginFrame();
  EXPECT_TRUE(engine::Input::GetKeyDown("pad_south"));
  // No sample with the button up is ever sent; the disconnect alone has to produce the release.
  engine::Gamepads::disconnect(0);
  engine::Input::beginFrame();
  EXPECT_TRUE(engine::Input::GetKeyUp("pad_south"));
  // Back again, the held button presses anew.
  engine::Gamepads::sample(0, button(PadButton::South));
  engine::Input::beginFrame();
  EXPECT_TRUE(engine::Input::GetKeyDown("pad_south"));
}

TEST_F(GamepadInputTest, TheLastDeviceUsedIsTheLatestTouchKeyOrPad) {
  using engine::Input;
  using engine::InputDevice;
  Input::assumeDevice(InputDevice::Keyboard);
  Input::beginFrame();
  EXPECT_EQ(Input::lastDevice(), InputDevice::Keyboard) << "assumed before any input";
  // Fully up is past the dead zone, so this counts as a use of the pad.
  engine::Gamepads::sample(0, stick(0, 1));
  Input::beginFrame();
  EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
  Input::injectTouch(0, engine::TouchPhase::Began, {10, 10});
  Input::beginFrame();
  EXPECT_EQ(Input::lastDevice(), InputDevice::Touch);
  Input::injectTouch(0, engine::TouchPhase::Ended, {10, 10});
  Input::beginFrame();
  EXPECT_EQ(Input::lastDevice(), InputDevice::Touch) << "lifting the finger is still the touch";
  Input::injectKey("left", true);
  Input::beginFrame();
  EXPECT_EQ(Input::lastDevice(), InputDevice::Keyboard);
  // The key's release and the stick's return reach the same frame. If letting go counted as use,
  // the pad, sampled last, could take over from the keyboard.
  Input::injectKey("left", false);
  engine::Gamepads::sample(0, stick(0, 0));  // the stick coming back is no new use
  Input::beginFrame();
  EXPECT_EQ(Input::lastDevice(), InputDevice::Keyboard);
}

}  // namespace
