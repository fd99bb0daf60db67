#include "app/session.h"

#include <chrono>
#include <filesystem>
#include <random>

#include "app/autopilot.h"
#include "app/input_script.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "scenes/game_state.h"
#include "scenes/scene_registry.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/browser_store.h"
#endif

namespace jelly {

struct Session::Parts {
  InputScriptPlayer script;
  std::unique_ptr<Autopilot> autopilot;
};

Session::Session() : parts_(std::make_unique<Parts>()) {}
Session::~Session() = default;

bool Session::open(const Options& options, std::string& error) {
  if (!options.inputFile.empty()) {
    std::vector<ScriptEvent> events;
    if (!loadInputScript(options.inputFile, events, error)) return false;
    parts_->script = InputScriptPlayer(std::move(events));
  }

  seed_ = options.seed ? *options.seed
                       : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  engine::Engine::reset();
  resetGameState();
  engine::Random::seed(seed_);
  engine::Screen::setSize(options.width, options.height);

  dataDir_ = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
#ifdef __EMSCRIPTEN__
  // The page has no data directory that outlives it: the browser's store does.
  engine::web::useBrowserStorage();
#else
  engine::PlayerPrefs::openDirectory(dataDir_);
  engine::setAnalyticsDirectory(dataDir_);
#endif

  registerScenes();
  if (!engine::SceneManager::hasScene(options.scene)) {
    error = "--scene: no scene named '" + options.scene + "'";
    return false;
  }
  engine::SceneManager::loadNow(options.scene);
  if (options.autoplay) parts_->autopilot = std::make_unique<Autopilot>(options.autoplayEndless);
  return true;
}

void Session::attach(GameLoop& loop) {
  Parts* parts = parts_.get();
  loop.addBeforeFrame([parts](long frame) {
    parts->script.feed(frame);
    if (parts->autopilot) parts->autopilot->beforeFrame();
  });
}

}  // namespace jelly
