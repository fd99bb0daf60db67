/*
 * Exercises scene switching and touch controls through whole frames of the engine. The scene tests
 * register builders under a name and an index, load one in the background, at the end of the frame
 * or at once, then step frames and read the active scene's name and objects. The touch test
 * injects touches before a frame and counts after it, because a control takes its touch during the
 * frame. The last test switches scenes from inside a component's own callback.
 */
#include "engine_fixture.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui.h"

using namespace engine;

namespace {

using ScenesTest = enginetest::EngineTest;

TEST_F(ScenesTest, BackgroundLoadWaitsAtNinetyPercentUntilAllowed) {
  SceneManager::Register("Menu", 0, [] { CreateObject("menu"); });
  SceneManager::Register("Game", 1, [] { CreateObject("game"); });
  SceneManager::loadNow("Menu");
  auto op = SceneManager::LoadSceneAsync("Game");
  op->allowSceneActivation = false;
  // Twenty frames are far more than the four in which the load by index below finishes, so the
  // stop at 0.9 comes from the flag and not from lack of time.
  frames(20);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
  op->allowSceneActivation = true;
  frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::activeSceneName(), "Game");
  EXPECT_TRUE(Find("game"));
  EXPECT_EQ(SceneManager::loadHistory(), std::vector<std::string>({"Menu", "Game"}));
}

TEST_F(ScenesTest, LoadByIndexAndImmediateLoadAtEndOfFrame) {
  SceneManager::Register("Menu", 0, [] { CreateObject("menu"); });
  SceneManager::Register("Game", 1, [] { CreateObject("game"); });
  // Starting in Game makes the load of index 0, which is Menu, a visible change.
  SceneManager::loadNow("Game");
  auto op = SceneManager::LoadSceneAsync(0);
  frames(4);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
  SceneManager::LoadScene("Game");
  EXPECT_EQ(SceneManager::activeSceneName(), "Menu") << "the switch waits for the end of the frame";
  frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "Game");
  SceneManager::LoadScene("Nowhere");  // an unknown name is reported and ignored
  frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "Game");
}

TEST_F(ScenesTest, ControlsConsumeTouchesThatBeginOnThem) {
  int clicks = 0;
  loadScene([&] {
    GameObject b = CreateObject("Button");
    auto& rt = b.AddComponent<RectTransform>();
    rt.anchor = {0.5f, 0.5f};
    rt.size = {100, 100};
    b.AddComponent<Button>().onClick = [&] { ++clicks; };
  });
  // The anchor of one half puts the button at (270, 480) on this screen, exactly where the first
  // touch begins.
  Screen::setSize(540, 960);
  Input::injectTouch(0, TouchPhase::Began, {270, 480});
  frames(1);
  EXPECT_EQ(Input::touchCount(), 0) << "the control took the touch";
  Input::injectTouch(0, TouchPhase::Ended, {280, 470});
  frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Input::touchCount(), 0);
  // A touch that begins elsewhere reaches the game, even if it ends on the control.
  Input::injectTouch(0, TouchPhase::Began, {10, 10});
  frames(1);
  EXPECT_EQ(Input::touchCount(), 1);
  Input::injectTouch(0, TouchPhase::Ended, {270, 480});
  frames(1);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// Loads another scene at once from inside its own frame step, as a
// careless component might.
struct ImmediateSwitcher : BehaviourOf<ImmediateSwitcher> {
  bool fromGui = false;
  void Update() override {
    if (!fromGui) SceneManager::loadNow("Small");
  }
  void OnGUI() override {
    if (fromGui) SceneManager::loadNow("Small");
  }
};

TEST_F(ScenesTest, ASceneLoadedAtOnceInsideAPassEndsThatPassSafely) {
  SceneManager::Register("Small", 1, [] { CreateObject("small"); });
  for (const bool fromGui : {false, true}) {
    SCOPED_TRACE(fromGui ? "from the interface pass" : "from the frame step");
    // The flag is captured by value, as the builder may outlive this round's variable.
    SceneManager::Register("Busy", 0, [fromGui] {
      // Many behaviours after the switcher: the walk must not read past the emptied list.
      GameObject first = CreateObject("switcher");
      first.AddComponent<ImmediateSwitcher>().fromGui = fromGui;
      // The fillers are disabled so that only the first component switches the scene.
      for (int i = 0; i < 50; ++i) CreateObject("filler").AddComponent<ImmediateSwitcher>().enabled = false;
    });
    SceneManager::loadNow("Busy");
    // The first frame runs the switcher, which replaces the scene in the middle of the pass; the
    // second steps the scene that took its place.
    frames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Small");
    EXPECT_TRUE(Find("small"));
    EXPECT_FALSE(Find("switcher"));
  }
}

}  // namespace
