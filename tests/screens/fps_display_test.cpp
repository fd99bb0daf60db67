// The frame-time overlay: its smoothing of the unscaled frame time, its text,
// and its label's size on different screens.
#include <string>

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "screens/fps_display.h"

namespace {

using jelly::FPSDisplay;

class FPSDisplayTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::setSize(540, 960);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Screen::setSize(540, 960);
  }
  // The overlay's label of the last frame.
  static const engine::GuiLabel& label() {
    EXPECT_EQ(engine::GUI::labels().size(), 1u);
    return engine::GUI::labels().front();
  }
};

TEST_F(FPSDisplayTest, TextShowsMillisecondsToATenthAndTheRateToAWhole) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      // frame time    text
      {1.0f / 60,      "16.7 ms (60 fps)"},
      {1.0f / 30,      "33.3 ms (30 fps)"},
      {1.0f / 144,     "6.9 ms (144 fps)"},
      {0.002f,         "2.0 ms (500 fps)"},
      {0.25f,          "250.0 ms (4 fps)"},
      {0.0173f,        "17.3 ms (58 fps)"},
  };
  for (const auto& c : cases) EXPECT_EQ(FPSDisplay::describe(c.seconds), c.text);
}

TEST_F(FPSDisplayTest, AScreenScaleOtherThanOneFollowsTheRate) {
  const struct {
    float density;
    const char* text;
  } cases[] = {
      // density   text
      {1.0f,       "16.7 ms (60 fps)"},
      {1.5f,       "16.7 ms (60 fps) 1.50x"},
      {3.0f,       "16.7 ms (60 fps) 3.00x"},
      {0.75f,      "16.7 ms (60 fps) 0.75x"},
      {2.625f,     "16.7 ms (60 fps) 2.62x"},
  };
  for (const auto& c : cases) EXPECT_EQ(FPSDisplay::describe(1.0f / 60, c.density), c.text);
  // The overlay shows the screen's own density.
  engine::Screen::setDensity(1.25f);
  loadScene([] { engine::CreateObject("fps").AddComponent<FPSDisplay>(); });
  frames(1);
  EXPECT_EQ(label().text, "1.7 ms (600 fps) 1.25x");
  // A scene drawn smaller than the screen shows its own scale.
  engine::Screen::setDensity(1.0f);
  engine::Screen::setSceneScale(0.75f);
  frames(1);
  EXPECT_TRUE(label().text.ends_with(" fps) 0.75x")) << label().text;
  engine::Screen::setSceneScale(1.0f);
}

TEST_F(FPSDisplayTest, SettlesOnTheSteadyFrameTimeEvenWhilePaused) {
  loadScene([] { engine::CreateObject("fps").AddComponent<FPSDisplay>(); });
  frames(1);
  // One tenth of the first frame's time: the smoothing starts from 0.
  EXPECT_EQ(label().text, "1.7 ms (600 fps)");
  engine::Time::setTimeScale(0);  // the overlay reads the unscaled time
  frames(120);
  EXPECT_EQ(label().text, "16.7 ms (60 fps)");
  engine::Time::setTimeScale(1);
}

TEST_F(FPSDisplayTest, LabelIsADarkBlueStripTwoHundredthsOfTheScreenHigh) {
  const struct {
    int width, height, fontSize;
  } cases[] = {
      // width height font size (and strip height)
      {1920,   1080,  21},
      {540,    960,   19},
      {300,    99,    1},
      {300,    49,    0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    engine::Screen::setSize(c.width, c.height);
    loadScene([] { engine::CreateObject("fps").AddComponent<FPSDisplay>(); });
    frames(1);
    const engine::GuiLabel& l = label();
    EXPECT_EQ(l.style.fontSize, c.fontSize);
    EXPECT_EQ(l.style.alignment, engine::TextAnchor::UpperLeft);
    EXPECT_EQ(l.style.textColor, (engine::Color{0, 0, 0.5f, 1}));
    EXPECT_FLOAT_EQ(l.rect.x, 0);
    EXPECT_FLOAT_EQ(l.rect.y, 0);
    EXPECT_FLOAT_EQ(l.rect.width, static_cast<float>(c.width));
    EXPECT_FLOAT_EQ(l.rect.height, static_cast<float>(c.fontSize));
  }
}

}  // namespace
