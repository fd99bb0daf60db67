/*
 * Prepares a run and ties its scripted input to the frame loop. open() goes from the input script
 * through seed, engine reset, storage and content to the first scene, and each step relies on
 * those before it. When it returns false the engine may be half prepared, so the caller should end
 * the run. attach() comes after it, and the session must outlive the loop's last frame.
 */
#include "app/session.h"

#include <chrono>
#include <filesystem>
#include <random>

#include "app/autopilot.h"
#include "app/input_script.h"
#include "app/report_path.h"
#include "content/content.h"
#include "content/prebuilt_atlas.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/prebuilt_atlas.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/startup_marks.h"
#include "scenes/game_state.h"
#include "scenes/scene_registry.h"
#include "screens/score_manager.h"


namespace jelly {

// Defined here so that session.h can do without the script and autopilot headers.
struct Session::InputSources {
  InputScriptPlayer script;
  std::unique_ptr<Autopilot> autopilot;
};

Session::Session() : inputs_(std::make_unique<InputSources>()) {}
// Defaulted here because unique_ptr can delete InputSources only where the type is complete.
Session::~Session() = default;

namespace fs = std::filesystem;

bool Session::open(const Options& options, std::string& error) {
  if (!options.inputFile.empty()) {
    std::vector<ScriptEvent> events;
    if (!loadInputScript(options.inputFile, events, error)) return false;
    inputs_->script = InputScriptPlayer(std::move(events));
  }

  // Presence is tested, not value, so an explicit seed of 0 counts. The seed is kept for the
  // report, from which a clock-seeded run can be repeated.
  seed_ = options.seed ? *options.seed
                       : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  engine::Engine::reset();
  resetGameState();
  engine::Random::seed(seed_);
  engine::Screen::setSize(options.width, options.height);

  dataDir_ = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  // Refused before the storage is opened and before any frame is played, not after a whole run.
  if (!options.reportFile.empty() && namesASavedFile(options.reportFile, dataDir_)) {
    error = "--report " + options.reportFile + " would replace the game's saved files in " + dataDir_ +
            "; name another file";
    return false;
  }
  // Only a default folder that came out relative is warned about; a relative --data-dir was the
  // player's own choice.
  if (options.dataDir.empty() && !fs::path(dataDir_).is_absolute()) {
    std::error_code ec;
    engine::Log::warn("saves", "neither XDG_DATA_HOME nor HOME is set: saving in " +
                                   fs::absolute(dataDir_, ec).string() + " (use --data-dir to choose)");
  }
  // Files in the data folder; in the page, which has no folder that outlives
  // it, the browser's store.
  engine::host::openStorage(dataDir_);

  registerContent();
  // The icons and the font's glyphs were drawn at build time.
  engine::usePrebuiltAtlas(prebuiltInterfaceAtlas());
  registerScenes();
  // Names can be looked up only once the scenes are registered, hence this late check of an
  // option.
  if (!engine::SceneManager::hasScene(options.scene)) {
    error = "--scene: no scene named '" + options.scene + "'";
    return false;
  }
  engine::SceneManager::loadNow(options.scene);
  engine::markStartup("scene built");
  // Start-up is complete once the first scene stands: the game services'
  // callback goes to the menu's score manager.
  if (auto* scores = engine::FindObjectOfType<ScoreManager>()) scores->ServicesInitializeComplete();
  if (options.autoplay) inputs_->autopilot = std::make_unique<Autopilot>(options.autoplayEndless);
  return true;
}

void Session::attach(GameLoop& loop) {
  // The hook keeps a plain pointer to the heap object and owns nothing. In each frame the script's
  // events go in before the autopilot acts.
  InputSources* inputs = inputs_.get();
  loop.addBeforeFrame([inputs](long frame) {
    inputs->script.feed(frame);
    if (inputs->autopilot) inputs->autopilot->beforeFrame();
  });
}

}  // namespace jelly
