// A clean engine and game state for the scene wiring tests, with presses of
// on-screen controls the way a player makes them: a touch that begins on the
// control's rectangle in one frame and ends there in the next.
#pragma once

#include <gtest/gtest.h>

#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/engine_fixture.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "scenes/game_state.h"

namespace scenetest {

class SceneTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::PlayerPrefs::useMemory();
    engine::resetAnalytics();
    engine::clearHeadlessAudioCalls();
    engine::Application::clearQuit();
    engine::Screen::setSize(540, 960);
    engine::Random::seed(3);
    jelly::resetGameState();
  }
  void TearDown() override {
    engine::Time::setTimeScale(1);
    engine::Application::clearQuit();
    jelly::resetGameState();
    EngineTest::TearDown();
    engine::PlayerPrefs::useMemory();
  }

  static engine::Vec2 centreOf(engine::GameObject control) {
    const engine::Rect r = control.GetComponent<engine::RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void press(engine::GameObject control) {
    ASSERT_TRUE(control.activeInHierarchy()) << control.name() << " is not on screen";
    const engine::Vec2 at = centreOf(control);
    engine::Input::injectTouch(0, engine::TouchPhase::Began, at);
    frames(1);
    engine::Input::injectTouch(0, engine::TouchPhase::Ended, at);
    frames(1);
  }
  static std::string textureOf(engine::GameObject obj) {
    const auto* image = obj.GetComponent<engine::RawImage>();
    return image ? image->texture.name : "";
  }
};

}  // namespace scenetest
