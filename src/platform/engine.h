// The engine loop: one frame function that every platform calls.
#pragma once

#include <cstdint>

namespace engine {

class Engine {
 public:
  // Resets every engine subsystem (objects, scenes, time, input, ...).
  static void reset();
  // Runs one frame with the given raw time step (seconds).
  static void frame(float rawStep);
  static long frameCount();

  // The program is about to end (after its last frame): every live behaviour
  // hears OnApplicationQuit. The caller makes the last save after it.
  static void applicationQuit();
  // The program went to the background (paused) or came back: every live
  // behaviour hears OnApplicationPause, and what they changed is saved at
  // once, since no frame may come before the page or app is gone.
  static void applicationPause(bool paused);
};

}  // namespace engine
