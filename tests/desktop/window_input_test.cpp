// The GLFW window turns real X events (sent with xdotool) into the game's
// input: the mouse as finger 0 in framebuffer pixels with y up, keys by name,
// and resizes into the screen size.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "gl_fixture.h"
#include "platform/input.h"
#include "virtual_display.h"

namespace desktop_test {
namespace {

using namespace engine;

// Runs a command and returns its first line of output ("" on failure).
std::string firstLine(const std::string& command) {
  // popen runs the command through the shell, so the quotes and options in `command` are
  // interpreted there. The exit status is not looked at: a command that fails without output gives
  // "" through the failed fgets below.
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  char line[256] = {0};
  const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  std::string text = got ? line : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

class WindowInput : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it has to be
    // asked for here before the window is used.
    if (IsSkipped() || HasFatalFailure()) return;
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
      SKIP_OR_FAIL_WITHOUT_WINDOW("xdotool is not installed");
    // --sync waits for a matching window to appear, and the timeout ends that wait after 10
    // seconds, leaving an empty id instead of a hung test. If several windows match, the first id
    // is taken.
    windowId_ = firstLine(std::string("timeout 10 xdotool search --sync --name '") + kWindowTitle + "'");
    if (windowId_.empty()) SKIP_OR_FAIL_WITHOUT_WINDOW("xdotool cannot find the window");
    Input::reset();
  }

  // ASSERT_EQ returns from this helper, not from the calling test, which runs on after a failed
  // command.
  void xdotool(const std::string& args) {
    ASSERT_EQ(std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()), 0) << args;
  }

  // Polls the window (every 10 ms, `attempts` times) until a touch in `phase` arrives.
  bool waitForTouch(TouchPhase phase, Touch& seen, int attempts = 500) {
    for (int i = 0; i < attempts; ++i) {
      // Poll first, then begin the frame, then read: the touches are looked at frame by frame, and
      // frames without the wanted phase are passed over. 500 attempts sleep about 5 s in all.
      window().pollEvents();
      Input::beginFrame();
      for (const Touch& t : Input::rawTouches())
        if (t.phase == phase) {
          seen = t;
          return true;
        }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  bool waitForKey(const char* name, bool down) {
    for (int i = 0; i < 500; ++i) {
      window().pollEvents();
      Input::beginFrame();
      if (down ? Input::GetKeyDown(name) : Input::GetKeyUp(name)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::string windowId_;
};

TEST_F(WindowInput, AMouseDragIsOneFingerInFramebufferPixelsWithYUp) {
  int fw = 0, fh = 0;
  window().framebufferSize(fw, fh);
  ASSERT_GT(fh, 0);
  // xdotool counts y down from the window's top, the game up from the bottom: with fh = 800, y 200
  // is expected as 600, and the later 120 as 680.
  xdotool("mousemove --window " + windowId_ + " 100 200");
  xdotool("mousedown 1");
  Touch t;
  ASSERT_TRUE(waitForTouch(TouchPhase::Began, t));
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_NEAR(t.position.x, 100, 1.5f);
  EXPECT_NEAR(t.position.y, fh - 200, 1.5f);

  xdotool("mousemove --window " + windowId_ + " 160 120");
  ASSERT_TRUE(waitForTouch(TouchPhase::Moved, t));
  EXPECT_NEAR(t.position.x, 160, 1.5f);
  EXPECT_NEAR(t.position.y, fh - 120, 1.5f);

  xdotool("mouseup 1");
  ASSERT_TRUE(waitForTouch(TouchPhase::Ended, t));
  EXPECT_NEAR(t.position.y, fh - 120, 1.5f);

  // Moving without a button held is no touch at all.
  xdotool("mousemove --window " + windowId_ + " 50 50");
  // An absence cannot be waited for, so 30 polls, about 0.3 s, stand for "no touch came".
  EXPECT_FALSE(waitForTouch(TouchPhase::Moved, t, 30));
}

TEST_F(WindowInput, KeysArriveByNameOnPressAndRelease) {
  // Keys sent without a window id go to the focused window, and without a window manager that can
  // be the one under the pointer.
  xdotool("mousemove --window " + windowId_ + " 10 10");
  const std::pair<const char*, const char*> keys[] = {
      {"Left", "left"}, {"d", "d"}, {"space", "space"}, {"Escape", "escape"}, {"p", "p"},
  };
  for (const auto& [xName, gameName] : keys) {
    xdotool(std::string("keydown ") + xName);
    // The press must be seen before the release is sent, or both could arrive in one poll.
    EXPECT_TRUE(waitForKey(gameName, true)) << gameName;
    xdotool(std::string("keyup ") + xName);
    EXPECT_TRUE(waitForKey(gameName, false)) << gameName;
  }
}

TEST_F(WindowInput, ResizingTheWindowResizesTheScreen) {
  int fw = 0, fh = 0;
  window().framebufferSize(fw, fh);
  EXPECT_EQ(Screen::width(), fw);
  EXPECT_EQ(Screen::height(), fh);
  xdotool("windowsize " + windowId_ + " 600 700");
  // The resize comes back as an event some time later. On a timeout the loop just ends and the
  // checks below report the old size.
  for (int i = 0; i < 500 && Screen::width() != 600; ++i) {
    window().pollEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(Screen::width(), 600);
  EXPECT_EQ(Screen::height(), 700);
  window().framebufferSize(fw, fh);
  EXPECT_EQ(fw, 600);
  // Puts the fixture's size back and gives Screen time to follow; nothing is asserted about it.
  xdotool("windowsize " + windowId_ + " " + std::to_string(kWidth) + " " + std::to_string(kHeight));
  for (int i = 0; i < 500 && Screen::width() != kWidth; ++i) {
    window().pollEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace
}  // namespace desktop_test
