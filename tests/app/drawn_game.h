// The program as it runs in a window, without the window: the session opens
// the first scene, the game loop steps it, and a frontend in place of the
// window's gathers each frame the way the window draws it. For each frame drawn
// it keeps which scene (and which load of it) was on screen, the camera's
// view, what was drawn and where the jelly stood; a test may also hand each
// frame to a renderer as it is drawn.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_loop.h"
#include "app/session.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/render_frame.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "scenes/game_state.h"

namespace apptest {

struct DrawnFrame {
  long number = 0;
  std::string scene;
  size_t sceneLoads = 0;  // loads so far: tells two runs of one scene apart
  engine::Mat4 view{1.0f};
  engine::Vec3 cameraPosition;
  size_t meshes = 0;  // the road's arcs and its lead-in
  size_t cubes = 0;   // the jelly's, the walls', the borders', the items'
  bool jellyPlaced = false;
  engine::Vec3 jellyPosition;
};

class DrawnGame {
 public:
  using OnDraw = std::function<void(const engine::RenderFrame&, const DrawnFrame&)>;

  DrawnGame(const std::string& firstScene, int width, int height, OnDraw onDraw = {}) {
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    dataDir_ = std::filesystem::path(::testing::TempDir()) /
               ("jellyrun_drawn_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(dataDir_);
    jelly::Options options;
    options.headless = true;
    options.dataDir = dataDir_.string();
    options.seed = 3;
    options.scene = firstScene;
    options.width = width;
    options.height = height;
    std::string error;
    opened_ = session_.open(options, error);
    EXPECT_TRUE(opened_) << error;
    loop_ = std::make_unique<jelly::GameLoop>(options, std::make_unique<Recorder>(*this, std::move(onDraw)));
  }
  ~DrawnGame() {
    loop_.reset();
    engine::Engine::reset();
    engine::SceneManager::clearRegistry();
    jelly::resetGameState();
    engine::PlayerPrefs::useMemory();
    std::filesystem::remove_all(dataDir_);
    engine::Log::setPrintLevel(engine::LogLevel::Info);
  }

  void frames(int n) {
    for (int i = 0; i < n && opened_; ++i) loop_->step();
  }
  // Runs frames until `done` holds for the frame last drawn, at most `limit`.
  void framesUntil(const std::function<bool(const DrawnFrame&)>& done, int limit = 600) {
    for (int i = 0; i < limit && opened_; ++i) {
      loop_->step();
      if (!drawn.empty() && done(drawn.back())) return;
    }
    ADD_FAILURE() << "the awaited frame was not drawn within " << limit << " frames";
  }
  // A press as a finger makes it: down on the control in one frame, up the next.
  void press(const char* name) {
    engine::GameObject control = engine::FindIncludingInactive(name);
    ASSERT_TRUE(control && control.activeInHierarchy()) << name << " is not on screen";
    const engine::Rect r = control.GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::injectTouch(0, engine::TouchPhase::Began, at);
    frames(1);
    engine::Input::injectTouch(0, engine::TouchPhase::Ended, at);
    frames(1);
  }
  // The frames drawn of the scene's latest load, in order.
  std::vector<DrawnFrame> framesOfLatestLoad() const {
    std::vector<DrawnFrame> run;
    const size_t loads = engine::SceneManager::loadHistory().size();
    for (const DrawnFrame& f : drawn)
      if (f.sceneLoads == loads) run.push_back(f);
    return run;
  }

  std::vector<DrawnFrame> drawn;

 private:
  class Recorder : public jelly::Frontend {
   public:
    Recorder(DrawnGame& game, OnDraw onDraw) : game_(game), onDraw_(std::move(onDraw)) {}
    bool beginFrame(float& rawStep) override {
      rawStep = 1.0f / 60;
      return true;
    }
    // As the window does: the scene as it stands when the frame is drawn.
    void endFrame(long number) override {
      engine::buildRenderFrame(frame_, engine::Screen::width(), engine::Screen::height());
      DrawnFrame d;
      d.number = number;
      d.scene = engine::SceneManager::activeSceneName();
      d.sceneLoads = engine::SceneManager::loadHistory().size();
      d.view = frame_.view;
      d.cameraPosition = frame_.cameraPosition;
      d.meshes = frame_.meshes.size();
      // Cubes drawn one by one and those merged into standing groups' meshes.
      for (const engine::CubeBatch& batch : frame_.cubes) d.cubes += batch.models.size();
      for (const engine::MergedCubesDraw& group : frame_.mergedCubes)
        if (group.cubes) d.cubes += static_cast<size_t>(group.cubes->cubeCount);
      if (engine::GameObject jelly = engine::Find("Player")) {
        d.jellyPlaced = true;
        d.jellyPosition = jelly.transform().position();
      }
      if (onDraw_) onDraw_(frame_, d);
      game_.drawn.push_back(d);
    }

   private:
    DrawnGame& game_;
    OnDraw onDraw_;
    engine::RenderFrame frame_;
  };

  std::filesystem::path dataDir_;
  jelly::Session session_;
  std::unique_ptr<jelly::GameLoop> loop_;
  bool opened_ = false;
};

}  // namespace apptest
