#include "app/session.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace jelly {

#ifdef __EMSCRIPTEN__
namespace {
GameLoop* running = nullptr;
void browserFrame() {
  if (!running->step()) emscripten_cancel_main_loop();
}
}  // namespace

void runLoop(GameLoop& loop) {
  // The browser drives the frames; this never returns.
  running = &loop;
  emscripten_set_main_loop(browserFrame, 0, 1);
}
#else
void runLoop(GameLoop& loop) {
  while (loop.step()) {
  }
}
#endif

}  // namespace jelly
