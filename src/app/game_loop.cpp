#include "app/game_loop.h"

#include "platform/engine.h"
#include "platform/scene_manager.h"

namespace jelly {

GameLoop::GameLoop(const Options& options, std::unique_ptr<Frontend> frontend)
    : options_(options), frontend_(std::move(frontend)) {}

GameLoop::~GameLoop() = default;

bool GameLoop::step() {
  if (options_.frames && frames_ >= *options_.frames) return false;
  if (engine::Application::quitRequested()) return false;
  float rawStep = 0;
  if (!frontend_->beginFrame(rawStep)) return false;
  const long number = frames_ + 1;
  for (auto& hook : hooks_) hook(number);
  engine::Engine::runFrame(rawStep);
  frames_ = number;
  // Drawn before a scene load it asked for takes effect: the picture after
  // it is the new scene's first frame, not the scene as just built.
  drawnScene_ = engine::SceneManager::activeSceneName();
  drawnLoad_ = engine::SceneManager::loadHistory().size();
  frontend_->endFrame(number);
  engine::Engine::finishFrame();
  return true;
}

}  // namespace jelly
