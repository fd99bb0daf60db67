// The key-started scene loader: the space release, the 3-second wait of game
// time, the background load by build index and the pulsing "Loading..." text.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "screens/scene_loader.h"

namespace {

using jelly::SceneLoader;

// Steps a SceneLoader through its course frame by frame: space is released, the text changes and
// pulses, three seconds of game time pass, the load begins in the background, and the active scene
// becomes "Next". The tests see the load begin when score2 is enabled and see it end by the active
// scene's name, which are separate moments. SetUp builds the starting scene and keeps references
// to its parts, and that scene counts as the first entry in the load history.
class SceneLoaderTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The loader names its target by number, so the scene is registered under index 3, the value
    // given to the loader below. NextWorld proves that the scene was built.
    engine::SceneManager::Register("Next", 3, [] { engine::CreateObject("NextWorld"); });
    loadScene([this] {
      engine::GameObject obj = engine::CreateObject("loader");
      loader = &obj.AddComponent<SceneLoader>();
      loader->scene = 3;
      loader->loadingText = &engine::CreateObject("loadingText").AddComponent<engine::Text>();
      loader->loadingText->text = "Press space";
      // Three different channels, so a pulse that overwrote the colour along with the alpha would
      // show.
      loader->loadingText->color = {0.2f, 0.4f, 0.6f, 1};
      loader->score2 = &engine::CreateObject("score2").AddComponent<engine::Text>();
      // Starts disabled so that its being enabled can mark the beginning of the load.
      loader->score2->enabled = false;
    });
    text = loader->loadingText;
    score2 = loader->score2;
  }

  // Press and release get a frame each, so the loader can see both; the frame counts in the tests
  // include these two.
  void releaseSpace() {
    engine::Input::injectKey("space", true);
    frames(1);
    engine::Input::injectKey("space", false);
    frames(1);
  }
  bool switched() const { return engine::SceneManager::activeSceneName() == "Next"; }
  // The reference is tested first because score2 belongs to the starting scene and may be gone
  // after the switch.
  bool loadBegun() const { return score2 && score2->enabled; }
  // Frames run until `done` holds, or -1 if it does not within `maxFrames`.
  template <class Done>
  int framesUntil(Done done, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
      frames(1);
      if (done()) return i;
    }
    // Callers expect a result above zero, so a timeout fails them.
    return -1;
  }
  int framesUntilSwitch(int maxFrames) { return framesUntil([this] { return switched(); }, maxFrames); }
  int framesUntilLoadBegins(int maxFrames) { return framesUntil([this] { return loadBegun(); }, maxFrames); }

  engine::Ref<SceneLoader> loader;
  engine::Ref<engine::Text> text, score2;
};

TEST_F(SceneLoaderTest, PulseIsAPingPongOfGameTimeWithPeriodTwo) {
  const struct {
    float time, alpha;
  } cases[] = {
      // time  alpha
      {0,      0},
      {0.25f,  0.25f},
      {1,      1},
      {1.5f,   0.5f},
      {2,      0},
      {3.25f,  0.75f},
      {10.9f,  0.9f},
  };
  // The alpha rises for one second and falls for the next: 1.5 gives 2 - 1.5 = 0.5, and 3.25 is
  // 1.25 into its cycle, which gives 0.75.
  for (const auto& c : cases) EXPECT_NEAR(SceneLoader::pulseAlpha(c.time), c.alpha, 1e-4f) << "time " << c.time;
}

TEST_F(SceneLoaderTest, SpaceReleaseWaitsThreeSecondsThenLoadsTheSceneByIndex) {
  frames(30);
  EXPECT_FALSE(loader->loadScene);
  EXPECT_EQ(text->text, "Press space");
  EXPECT_FLOAT_EQ(text->color.a, 1) << "no pulse before the key";

  releaseSpace();
  EXPECT_TRUE(loader->loadScene);
  EXPECT_EQ(text->text, "Loading...");
  // Only the alpha pulses; the colour stays.
  EXPECT_NEAR(text->color.a, SceneLoader::pulseAlpha(engine::Time::time()), 1e-5f);
  EXPECT_FLOAT_EQ(text->color.r, 0.2f);
  EXPECT_FLOAT_EQ(text->color.b, 0.6f);

  frames(90);
  EXPECT_NEAR(text->color.a, SceneLoader::pulseAlpha(engine::Time::time()), 1e-5f);
  // 3 s at 60 frames a second from the release, give or take a frame of rounding.
  EXPECT_NEAR(90 + framesUntilLoadBegins(200), 180, 1);
  EXPECT_FALSE(switched()) << "the load runs in the background";
  EXPECT_GT(framesUntilSwitch(10), 0);
  EXPECT_TRUE(engine::Find("NextWorld"));
}

TEST_F(SceneLoaderTest, APausedGameHoldsTheWaitAndThePulse) {
  releaseSpace();
  const float alphaAtPause = text->color.a;
  engine::Time::setTimeScale(0);
  // Ten seconds' worth of frames, far more than the wait would need if they counted.
  frames(600);
  EXPECT_FALSE(score2->enabled);
  EXPECT_FALSE(switched());
  EXPECT_FLOAT_EQ(text->color.a, alphaAtPause) << "the pulse follows game time";

  engine::Time::setTimeScale(1);
  EXPECT_NEAR(framesUntilLoadBegins(400), 180, 1) << "the paused frames did not count towards the wait";
  EXPECT_GT(framesUntilSwitch(10), 0);
}

TEST_F(SceneLoaderTest, ASecondReleaseNeitherRestartsTheWaitNorTheLoad) {
  releaseSpace();
  // 120 of about 180 frames pass here and the second release takes 2 more, leaving about 58. A
  // restarted wait would need about 180 again.
  frames(60 * 2);
  // A marker: handling the release again would write "Loading..." over it.
  text->text = "changed";
  releaseSpace();
  EXPECT_EQ(text->text, "changed") << "a release while waiting does nothing";
  // The first release's 3 s end about one second later, not three.
  EXPECT_NEAR(60 * 2 + 2 + framesUntilLoadBegins(400), 180, 1);
  engine::Input::injectKey("space", false);
  frames(1);
  EXPECT_EQ(text->text, "changed") << "a release while loading does nothing";
  EXPECT_GT(framesUntilSwitch(10), 0);
  // The starting scene and "Next" make two; a repeated load would add a third.
  EXPECT_EQ(engine::SceneManager::loadHistory().size(), 2u) << "one load only";
}

}  // namespace
