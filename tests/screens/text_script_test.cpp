// The endless text fades: one cycle's shape and timing, the pause, and the
// class-wide flag that lets one fade run at a time across every text.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "screens/text_script.h"

namespace {

using jelly::TextScript;

// Alpha strictly between invisible and full: the text is mid-fade.
bool midFade(float alpha) { return alpha > 0 && alpha < 1; }

class TextScriptTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TextScript::fadein = 0;
  }
  void TearDown() override {
    EngineTest::TearDown();
    TextScript::fadein = 0;
  }

  // A text object with its fade; `active` false keeps it from starting.
  static engine::Ref<engine::Text> fadingText(const char* name, bool active = true) {
    engine::GameObject obj = engine::CreateObject(name);
    auto& text = obj.AddComponent<engine::Text>();
    text.color = {1, 0.5f, 0.25f, 1};
    obj.AddComponent<TextScript>();
    obj.SetActive(active);
    return &text;
  }

  // The alpha after each of the next `n` frames.
  std::vector<float> alphasOver(int n, const engine::Ref<engine::Text>& text) {
    std::vector<float> alphas;
    for (int i = 0; i < n; ++i) {
      frames(1);
      alphas.push_back(text->color.a);
    }
    return alphas;
  }

  // The frame of the highest alpha among the first `n`: the end of the fade-in.
  static int peak(const std::vector<float>& a, int n) {
    return static_cast<int>(std::max_element(a.begin(), a.begin() + n) - a.begin());
  }
  // The first frame from `from` on whose alpha is at or below `level`, or -1.
  static int firstAtOrBelow(const std::vector<float>& a, float level, int from = 0) {
    for (int i = from; i < static_cast<int>(a.size()); ++i)
      if (a[i] <= level) return i;
    return -1;
  }
};

TEST_F(TextScriptTest, ACycleFadesInOverTwoSecondsOutOverTwoAndStartsAgain) {
  engine::Ref<engine::Text> text;
  loadScene([&] { text = fadingText("caption"); });
  const std::vector<float> a = alphasOver(60 * 5, text);

  EXPECT_NEAR(a[0], 1.0f / 120, 1e-4f) << "the first step adds in the frame the fade starts";
  EXPECT_NEAR(a[59], 0.5f, 0.01f);
  const int full = peak(a, 200);
  EXPECT_NEAR(full, 119, 1) << "about 2 s to full";
  EXPECT_NEAR(a[full], 1, 1.0f / 120 + 1e-4f);
  const int gone = firstAtOrBelow(a, 0, full);
  EXPECT_NEAR(gone - full, 120, 2) << "about 2 s back to invisible";
  EXPECT_GE(a[gone], -1.0f / 120 - 1e-4f) << "the last step may overshoot by at most one step";
  EXPECT_TRUE(std::is_sorted(a.begin(), a.begin() + full + 1)) << "rises steadily";
  EXPECT_TRUE(std::is_sorted(a.rbegin() + (a.size() - 1 - gone), a.rend() - full)) << "falls steadily";
  // The next cycle begins on a later frame, from invisible again.
  EXPECT_TRUE(midFade(a[gone + 2]));
  EXPECT_LT(a[gone + 2], 0.05f);
  EXPECT_FLOAT_EQ(text->color.r, 1);
  EXPECT_FLOAT_EQ(text->color.g, 0.5f);
  EXPECT_FLOAT_EQ(text->color.b, 0.25f);
}

TEST_F(TextScriptTest, APausedGameHoldsTheFade) {
  engine::Ref<engine::Text> text;
  loadScene([&] { text = fadingText("caption"); });
  frames(30);
  const float atPause = text->color.a;
  engine::Time::setTimeScale(0);
  frames(300);
  EXPECT_FLOAT_EQ(text->color.a, atPause);
  EXPECT_EQ(TextScript::fadein, 1);
  engine::Time::setTimeScale(1);
  frames(30);
  EXPECT_NEAR(text->color.a, 0.5f, 0.01f);
}

TEST_F(TextScriptTest, ChangingTheDurationMidFadeInOnlyShortensTheFadeOut) {
  engine::Ref<engine::Text> text;
  TextScript* script = nullptr;
  loadScene([&] {
    text = fadingText("caption");
    script = text.gameObject().GetComponent<TextScript>();
  });
  std::vector<float> a = alphasOver(30, text);
  script->time = 1;
  const std::vector<float> rest = alphasOver(60 * 4, text);
  a.insert(a.end(), rest.begin(), rest.end());
  const int full = peak(a, 200);
  EXPECT_NEAR(full, 119, 1) << "the fade-in keeps its 2 s";
  EXPECT_NEAR(firstAtOrBelow(a, 0, full) - full, 60, 2) << "the fade-out takes the new 1 s";
}

TEST_F(TextScriptTest, TwoTextsTakeTurnsThroughTheClassWideFlag) {
  engine::Ref<engine::Text> first, second;
  loadScene([&] {
    first = fadingText("first");
    second = fadingText("second");
  });
  frames(60);
  EXPECT_TRUE(midFade(first->color.a));
  EXPECT_FLOAT_EQ(second->color.a, 1) << "the second waits while the first fades";
  EXPECT_EQ(TextScript::fadein, 1);

  // Taking the first out of turn: its running cycle ends, then the second fades.
  first.gameObject().GetComponent<TextScript>()->enabled = false;
  bool secondFaded = false;
  for (int i = 0; i < 60 * 6; ++i) {
    frames(1);
    ASSERT_FALSE(midFade(first->color.a) && midFade(second->color.a)) << "frame " << i << ": two fades at once";
    secondFaded |= midFade(second->color.a);
  }
  EXPECT_TRUE(secondFaded);
}

TEST_F(TextScriptTest, ATextStartingMidFadeResetsTheFlagSoTwoFadesRun) {
  engine::Ref<engine::Text> late, early;
  loadScene([&] {
    late = fadingText("late", false);  // first in scene order, started later
    early = fadingText("early");
  });
  frames(30);
  ASSERT_EQ(TextScript::fadein, 1);
  const float earlyBefore = early->color.a;
  late.gameObject().SetActive(true);
  frames(1);
  EXPECT_NEAR(late->color.a, 1.0f / 120, 1e-4f) << "a second fade began on the next frame";
  frames(30);
  EXPECT_NEAR(early->color.a, earlyBefore + 31.0f / 120, 0.01f) << "the first fade goes on";
  EXPECT_NEAR(late->color.a, 31.0f / 120, 0.01f) << "alongside the second";
}

TEST_F(TextScriptTest, ATextRemovedMidFadeGivesTheTurnBack) {
  engine::Ref<engine::Text> first, second;
  loadScene([&] {
    first = fadingText("first");
    second = fadingText("second");
  });
  frames(30);
  engine::Destroy(first.gameObject());
  frames(1);
  EXPECT_FALSE(first);
  frames(1);
  EXPECT_TRUE(midFade(second->color.a)) << "the second fades without waiting for a cycle that will not end";
}

}  // namespace
