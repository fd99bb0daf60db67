// The desktop's frames: the program steps the loop itself until it ends.
// The browser drives its own frames (browser_loop.cpp, built in its place).
#include "app/session.h"

namespace jelly {

void runLoop(GameLoop& loop) {
  while (loop.step()) {
  }
}

}  // namespace jelly
