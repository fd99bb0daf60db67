/*
 * Gathers the renderer's name and the core and thread counts, judges from them whether a late swap
 * pays, and runs the swaps around each frame, with pending_ marking a flushed frame that still
 * awaits its swap.
 */
#include "present_policy.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "gl.h"
#include "platform/render_frame.h"
#include "platform/window_backend.h"

namespace engine {

namespace {

// The affinity mask comes first because the process may be held to fewer cores than the machine
// has. hardware_concurrency may return 0 when unknown, hence the floor of 1.
int usableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

bool presentLateGains(const PresentMachine& machine) {
  if (machine.glRenderer.find("llvmpipe") == std::string_view::npos) return false;
  // llvmpipe starts a thread per core unless told otherwise.
  const int threads = machine.rasteriserThreads > 0 ? machine.rasteriserThreads : machine.usableCores;
  // With 8 cores, 4 threads gain (8 > 5) but 8 threads do not; 10 cores gain even with 10 threads.
  return machine.usableCores > threads + 1 || machine.usableCores >= kManyCores;
}

void FramePresenter::beforeDraw(WindowBackend& window, RendererBackend& renderer) {
  finish(window);
  renderer.flushOpaqueEarly(late_);
}

void FramePresenter::finish(WindowBackend& window) {
  if (!pending_) return;
  window.swapBuffers();
  pending_ = false;
}

void FramePresenter::afterDraw(WindowBackend& window, RendererBackend& renderer) {
  if (late_) {
    renderer.flush();
    pending_ = true;
  } else {
    window.swapBuffers();
  }
}

PresentMachine currentPresentMachine() {
  PresentMachine machine;
  // Without a name glRenderer stays empty, and presentLateGains then answers false.
  if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) machine.glRenderer = name;
  machine.usableCores = usableCores();
  if (const char* threads = std::getenv("LP_NUM_THREADS")) machine.rasteriserThreads = std::atoi(threads);
  return machine;
}

}  // namespace engine
