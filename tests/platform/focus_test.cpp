// The interface without a pointer: the focus moves to the nearest control the
// way an arrow points, Enter presses it, a question keeps the focus and Esc
// answers its No, the keys it uses reach nothing else, and a touch hides the
// ring.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/render_frame.h"
#include "platform/ui.h"

using namespace engine;

namespace {

// Builds a small screen of buttons, feeds it keys and touches through Input, runs frames, and
// reads back where the focus stands and which buttons were pressed. Each button's onClick adds its
// name to one list, so the tests see the order and number of presses as well as their target.
// Injected input is checked after a frame has run.
class FocusTest : public enginetest::EngineTest {
 protected:
  // A control named `name` at `offset` reference pixels from the screen's middle.
  GameObject control(const std::string& name, Vec2 offset, GameObject parent = {}) {
    GameObject b = CreateObject(name);
    if (parent) b.transform().SetParent(parent.transform(), false);
    auto& rt = b.AddComponent<RectTransform>();
    rt.offset = offset;
    rt.size = {80, 80};
    // The closure keeps a pointer to the fixture; the base TearDown resets the engine while the
    // fixture is still alive. The name is captured by copy because the parameter is a reference.
    b.AddComponent<Button>().onClick = [this, name] { pressed.push_back(name); };
    return b;
  }
  // Three across and one below the middle, and a hidden question of two answers.
  void buildScreen() {
    loadScene([this] {
      control("left", {-200, 0});
      control("middle", {0, 0}).GetComponent<Button>()->defaultFocus = true;
      control("right", {200, 0});
      // y grows upwards, so -200 is below. Seen from here the middle is 20 off to the side,
      // against 180 for the right and 220 for the left, so "up" has one clear nearest control.
      control("below", {20, -200});
      question = CreateObject("question");
      question.AddComponent<RectTransform>().stretch = {1, 1};
      question.AddComponent<Modal>();
      control("yes", {-100, 0}, question);
      control("no", {100, 0}, question).GetComponent<Button>()->cancel = true;
      question.SetActive(false);
    });
    Focus::setEnabled(true);
  }
  // The release goes in after the frame and waits for the next one. Two calls with the same name
  // therefore put a release and a new press before a single frame, and both must count.
  void key(const char* name) {
    Input::injectKey(name, true);
    frames(1);
    Input::injectKey(name, false);
  }
  // No focus reads as an empty string, so a failed check prints a plain mismatch.
  std::string focused() { return Focus::focused() ? Focus::focused().name() : ""; }

  GameObject question;
  std::vector<std::string> pressed;
};

TEST_F(FocusTest, ArrowsAndTheDpadMoveToTheNearestControlThatWayAndEnterPresses) {
  buildScreen();
  frames(1);
  EXPECT_EQ(focused(), "middle") << "the screen's chosen control first";
  EXPECT_FALSE(Focus::ringShown()) << "no ring before a key is used";
  key("right");
  EXPECT_EQ(focused(), "middle") << "the first key only shows where the focus stands";
  EXPECT_TRUE(Focus::ringShown());
  const struct {
    const char* key;
    // Each row starts where the one before it landed. The second "right" has nothing further that
    // way and stays; "down" from the left finds the lower control although it is 220 off to the
    // side.
    const char* lands;
  } moves[] = {{"right", "right"}, {"right", "right"}, {"pad_left", "middle"}, {"left", "left"},
               {"down", "below"},  {"up", "middle"},   {"pad_down", "below"}};
  for (const auto& m : moves) {
    key(m.key);
    EXPECT_EQ(focused(), m.lands) << "after " << m.key;
  }
  key("enter");
  key("pad_south");
  EXPECT_EQ(pressed, (std::vector<std::string>{"below", "below"}));
}

TEST_F(FocusTest, AQuestionKeepsTheFocusStartsOnNoAndEscAnswersNo) {
  buildScreen();
  question.SetActive(true);
  frames(1);
  EXPECT_EQ(focused(), "no") << "the safe answer first";
  key("left");
  // The first key only brought up the ring; this one moves from No to Yes.
  key("left");
  EXPECT_EQ(focused(), "yes");
  key("down");
  EXPECT_EQ(focused(), "yes") << "the controls behind the question are out of reach";
  Input::injectKey("escape", true);
  frames(1);
  EXPECT_FALSE(Input::GetKeyDown("escape")) << "Esc answered the question; nothing else sees it";
  key("pad_east");
  // The focus stood on Yes both times, so Esc and pad_east go to the button marked cancel, not to
  // the focused one. onClick only records the press, so the question is still open for the second.
  EXPECT_EQ(pressed, (std::vector<std::string>{"no", "no"}));
}

TEST_F(FocusTest, WithoutAQuestionEscAndArrowsOffFocusReachTheGame) {
  buildScreen();
  Input::injectKey("escape", true);
  frames(1);
  EXPECT_TRUE(Input::GetKeyDown("escape")) << "no No to press: Esc stays the game's (a pause)";
  Focus::setEnabled(false);  // the arrows steer
  Input::injectKey("left", true);
  // With the focus on, this would press the focused control, so the empty list below shows that it
  // is off.
  Input::injectKey("enter", true);
  frames(1);
  EXPECT_TRUE(Input::GetKeyDown("left"));
  EXPECT_TRUE(pressed.empty());
}

// The ring is drawn over the interface, around the focused control and
// clear of it, only while it shows.
TEST_F(FocusTest, TheRingIsDrawnAroundTheFocusedControlWhileItShows) {
  buildScreen();
  // The buttons here draw no panels of their own, as the first check confirms, so every Panel
  // found later belongs to the ring.
  auto ringBars = [] {
    RenderFrame frame;
    buildRenderFrame(frame, Screen::width(), Screen::height());
    std::vector<Rect> bars;
    for (const UiDraw& d : frame.ui)
      if (d.kind == UiDraw::Kind::Panel) bars.push_back(d.rect);
    return bars;
  };
  frames(1);
  EXPECT_TRUE(ringBars().empty()) << "no ring before a key is used";
  key("left");
  const Rect focused = Find("middle").GetComponent<RectTransform>()->screenRect();
  const std::vector<Rect> bars = ringBars();
  ASSERT_EQ(bars.size(), 8u) << "a dark and a light band, four bars each";
  for (const Rect& bar : bars) {
    // Clear on any one side is enough, and sharing an edge counts as clear.
    const bool outside = bar.x + bar.width <= focused.x || bar.x >= focused.x + focused.width ||
                         bar.y + bar.height <= focused.y || bar.y >= focused.y + focused.height;
    EXPECT_TRUE(outside) << "a bar covers the control at " << bar.x << "," << bar.y;
    // Measures from the bar's centre to the control's edge on each axis and takes the larger: for
    // a control 80 wide, a bar centred 45 from its middle is 5 away.
    EXPECT_LT(std::max(std::abs(bar.x + bar.width / 2 - (focused.x + focused.width / 2)) - focused.width / 2,
                       std::abs(bar.y + bar.height / 2 - (focused.y + focused.height / 2)) - focused.height / 2),
              12 * Screen::density())
        << "a bar far from the control";
  }
}

TEST_F(FocusTest, ATouchHidesTheRingAndAHiddenControlLosesTheFocus) {
  buildScreen();
  key("right");
  key("right");
  ASSERT_EQ(focused(), "right");
  ASSERT_TRUE(Focus::ringRect());
  Input::injectTouch(0, TouchPhase::Began, {5, 5});
  frames(1);
  EXPECT_FALSE(Focus::ringShown());
  EXPECT_FALSE(Focus::ringRect());
  Find("right").SetActive(false);
  // The focus is looked at again in a frame, so the hidden control gives it up here and not in
  // SetActive.
  frames(1);
  EXPECT_EQ(focused(), "middle") << "back to the screen's chosen control";
}

}  // namespace
