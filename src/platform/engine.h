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
};

}  // namespace engine
