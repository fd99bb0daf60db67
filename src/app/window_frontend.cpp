#include "app/session.h"

#include <chrono>
#include <cstdio>

#include "game_data/scene_names.h"
#include "platform/audio.h"
#include "platform/gles/gles_renderer.h"
#include "platform/gles/present_policy.h"
#include "platform/gles/screenshot.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/openal/openal_audio.h"
#include "platform/render_frame.h"
#include "platform/scene_manager.h"
#include "platform/startup_marks.h"
#include "platform/window_backend.h"
#include "screens/pause.h"

namespace jelly {

namespace {
// A real window: polls input, measures the frame time, draws the scene.
class WindowFrontend : public Frontend {
 public:
  WindowFrontend(const Options& options, std::unique_ptr<engine::WindowBackend> window,
                 std::unique_ptr<engine::RendererBackend> renderer)
      : options_(options), window_(std::move(window)), renderer_(std::move(renderer)),
        last_(std::chrono::steady_clock::now()), presenter_(engine::presentLateGains(engine::currentPresentMachine())) {
    if (presenter_.late())
      engine::Log::info("frames", "each frame presented as the next is drawn (cores to spare for software GL)");
  }

  bool beginFrame(float& rawStep) override {
    if (!window_->pollEvents()) return false;
    // What start-up put off (the sounds' samples) is made a share a frame
    // once the first frames are on the screen.
    if (framesDrawn_ >= kFramesBeforePreparing) engine::audioBackend().prepare();
    if (window_->takeFocusLost() && !Pause::isPaused)
      if (auto* pause = engine::FindObjectOfType<Pause>()) pause->pauseGame();
    // A phone's screen stays on during a run, and may sleep in the menu or
    // while the game is paused.
    window_->keepScreenAwake(engine::SceneManager::activeSceneName() == kGameScene && !Pause::isPaused);
    int w = 0, h = 0;
    window_->framebufferSize(w, h);
    engine::Screen::setSize(w, h);
    const auto now = std::chrono::steady_clock::now();
    rawStep = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // With --fps every frame is the same slice of game time, so frame N of a
    // seeded run shows the same moment on any machine (screenshots, tests).
    if (options_.fpsGiven) rawStep = static_cast<float>(1.0 / options_.fps);
    return true;
  }

  void endFrame(long frameNumber) override {
    engine::buildRenderFrame(frame_, engine::Screen::width(), engine::Screen::height());
    frame_.sceneScale = engine::Screen::sceneScale();
    // Presented late, the last frame was rasterised while this one's logic
    // and gathering ran; it goes on the screen now, before this one is drawn.
    presenter_.beforeDraw(*window_, *renderer_);
    renderer_->draw(frame_);
    if (!options_.screenshotFile.empty() && options_.screenshotFrame && *options_.screenshotFrame == frameNumber)
      saveScreenshot();
    presenter_.afterDraw(*window_, *renderer_);
    if (framesDrawn_ == 0) engine::markStartup("first frame drawn");
    ++framesDrawn_;
    lastFrame_ = frameNumber;
  }

  bool finish(std::string& error) override {
    presenter_.finish(*window_);
    if (options_.screenshotFile.empty() || screenshotDone_) return true;
    error = !screenshotError_.empty() ? screenshotError_
                                      : "no screenshot: the run ended at frame " + std::to_string(lastFrame_) +
                                            ", before frame " + std::to_string(*options_.screenshotFrame);
    return false;
  }

 private:
  void saveScreenshot() {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    if (!renderer_->readPixels(w, h, pixels))
      screenshotError_ = "could not read the screen back for " + options_.screenshotFile;
    else if (!engine::writePng(options_.screenshotFile, w, h, pixels, error))
      screenshotError_ = "could not write the screenshot: " + error;
    else
      screenshotDone_ = true;
  }

  Options options_;
  std::unique_ptr<engine::WindowBackend> window_;
  std::unique_ptr<engine::RendererBackend> renderer_;
  engine::RenderFrame frame_;
  std::chrono::steady_clock::time_point last_;
  // Swaps each frame as drawn, or late (see gles/present_policy.h).
  engine::FramePresenter presenter_;
  // The page shows a frame only once the next has begun: the work put off
  // waits for two.
  static constexpr int kFramesBeforePreparing = 2;
  long framesDrawn_ = 0;
  long lastFrame_ = 0;
  bool screenshotDone_ = false;
  std::string screenshotError_;
};
}  // namespace

std::unique_ptr<Frontend> makeWindowFrontend(const Options& options, std::string& error) {
  auto window = engine::host::makeWindow();
  if (!window->open(options.width, options.height, "Jelly Run", error)) return nullptr;
  engine::host::useVibration();
  engine::markStartup("window open");
  auto renderer = engine::makeGlesRenderer(error);
  if (!renderer) return nullptr;
  engine::markStartup("renderer open");
  std::string warning;
  if (auto audio = engine::makeOpenAlAudio(warning))
    engine::setAudioBackend(std::move(audio));
  else
    engine::Log::warn("audio", "sound is off: " + warning);
  engine::markStartup("sound open");
  return std::make_unique<WindowFrontend>(options, std::move(window), std::move(renderer));
}

}  // namespace jelly
