// The program's own scenes from the menu, played by the autopilot through the
// ordinary input, on memory-only saves and a seeded generator: what the
// endurance tests drive frame by frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/autopilot.h"
#include "game_data/scene_names.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "runner/player.h"
#include "scenes/game_state.h"
#include "scenes/scene_registry.h"

namespace endurancetest {

class AutopilotGame {
 public:
  // A fresh game: `saved` sets the progress the menu finds before it loads.
  void open(uint64_t seed, bool endless, const std::function<void()>& saved = {}) {
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    engine::PlayerPrefs::useMemory();
    engine::Engine::reset();
    engine::resetAnalytics();
    engine::Random::seed(seed);
    jelly::resetGameState();
    if (saved) saved();
    jelly::registerScenes();
    engine::SceneManager::loadNow(jelly::kMenuScene);
    pilot_ = std::make_unique<jelly::Autopilot>(endless);
  }

  void close() {
    pilot_.reset();
    engine::Engine::reset();
    engine::SceneManager::clearRegistry();
    engine::PlayerPrefs::useMemory();
    engine::Log::setPrintLevel(engine::LogLevel::Info);
  }

  void frame(float rawStep = 1.0f / 60) {
    pilot_->beforeFrame();
    engine::Engine::frame(rawStep);
  }

  // The jelly of the game scene, or null outside it.
  static jelly::Player* jelly() {
    engine::GameObject obj = engine::Find("Player");
    return obj ? obj.GetComponent<jelly::Player>() : nullptr;
  }

 private:
  std::unique_ptr<jelly::Autopilot> pilot_;
};

}  // namespace endurancetest
