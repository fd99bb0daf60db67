#include "screens/scene_loader.h"

#include <cmath>

#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/time.h"

namespace jelly {

float SceneLoader::pulseAlpha(float gameTime) {
  // A ping-pong of length 1: 1 - |(g mod 2) - 1|.
  return 1 - std::fabs(std::fmod(gameTime, 2.0f) - 1);
}

void SceneLoader::Update() {
  if (engine::Input::GetKeyUp("space") && !loadScene) {
    loadScene = true;
    if (loadingText) loadingText->text = "Loading...";
    startRoutine(LoadNewScene());
  }
  if (loadScene && loadingText) loadingText->color.a = pulseAlpha(engine::Time::time());
}

engine::Routine SceneLoader::LoadNewScene() {
  co_await engine::waitForSeconds(kWaitSeconds);
  if (score2) score2->enabled = true;
  // Activation is not held back: the scene takes over as soon as it has loaded.
  auto load = engine::SceneManager::LoadSceneAsync(scene);
  while (!load->isDone) co_await engine::nextFrame();
}

}  // namespace jelly
