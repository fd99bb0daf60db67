// The page's frames: the browser calls the loop from its animation frame,
// and the page reads the game's state through jr_state_json. Built for the
// browser in place of run_loop.cpp.
#include <emscripten.h>

#include <string>

#include "app/session.h"
#include "app/state_query.h"
#include "platform/scene_manager.h"

namespace jelly {

namespace {
GameLoop* running = nullptr;
void browserFrame() {
  // A page cannot close itself: the menu's quit is ignored, and the game
  // stays playable rather than freezing on its last frame.
  engine::Application::clearQuit();
  if (!running->step()) emscripten_cancel_main_loop();
}
}  // namespace

void runLoop(GameLoop& loop) {
  // The browser drives the frames; this never returns.
  running = &loop;
  emscripten_set_main_loop(browserFrame, 0, 1);
}

}  // namespace jelly

// The page's read-only view of the game (see state_query.h). The text stays
// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* jr_state_json() {
  static std::string text;
  text = jelly::describeGameState(jelly::running ? jelly::running->frames() : 0,
                                  jelly::running ? jelly::running->drawnScene() : std::string(),
                                  jelly::running ? jelly::running->drawnLoad() : 0).dump();
  return text.c_str();
}
