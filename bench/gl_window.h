// The window the GL benchmarks draw in: the game's own GLFW window and GL ES
// context (the same set-up as the game), swap interval 0 so frames are not
// held to a display's refresh. Header only, shared by the GL benchmarks.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/gles/gl.h"
#include "platform/window_backend.h"

namespace bench {

// One window for the whole program: X servers such as Xvfb reset when their
// last client leaves, and a window opened again at that moment fails.
class GlWindow {
 public:
  // Opens (once) a 540x960 window; on failure the benchmark is skipped with the reason.
  bool open(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      state.SkipWithError("no display: run under xvfb-run -a -s '-screen 0 1280x1024x24' (make bench does)");
      return false;
    }
    Shared& shared = this->shared();
    if (!shared.window && shared.error.empty()) {
      setenv("JELLYRUN_NO_VSYNC", "1", 1);
      auto window = engine::makeGlfwWindow();
      if (window->open(540, 960, "jellyrun bench", shared.error))
        shared.window = std::move(window);
      else
        std::fprintf(stderr, "bench: no window: %s\n", shared.error.c_str());
    }
    if (!shared.window) {
      state.SkipWithError(("no window: " + shared.error).c_str());
      return false;
    }
    window_ = shared.window.get();
    window_->framebufferSize(width, height);
    return true;
  }

  // Ends the frame: waits for the GPU's work (not just the commands), then
  // presents and polls, as the game's window does every frame.
  void present() {
    glFinish();
    window_->swapBuffers();
    window_->pollEvents();
  }
  // The two halves of a frame's end as the game's window does them (the
  // swap itself waits for the rasteriser where it must).
  void swap() { window_->swapBuffers(); }
  void poll() { window_->pollEvents(); }
  engine::WindowBackend& window() { return *window_; }

  std::string error;
  int width = 0, height = 0;

 private:
  struct Shared {
    std::unique_ptr<engine::WindowBackend> window;
    std::string error;
  };
  static Shared& shared() {
    static Shared s;
    return s;
  }
  engine::WindowBackend* window_ = nullptr;
};

// Frames per second over the wall clock (the benchmark uses real time).
inline void reportFps(benchmark::State& state) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace bench
