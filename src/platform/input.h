// Touches, keys and the screen, as the game reads them each frame.
// Positions are screen pixels with x to the right and y upwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maths.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // The touches of this frame that no interface control consumed.
  static int touchCount();
  static Touch GetTouch(int index);
  // True in the frame in which the named key ("space", "left", "a", ...) was released.
  static bool GetKeyUp(std::string_view key);
  static bool GetKeyDown(std::string_view key);

  // --- fed by backends, scripts and the autopilot ---
  static void injectTouch(int fingerId, TouchPhase phase, Vec2 position);
  static void injectKey(std::string_view key, bool down);
  // Engine loop: makes the injected events this frame's input.
  static void beginFrame();
  // Marks a finger as consumed by an interface control until it ends.
  static void consumeFinger(int fingerId);
  // All touches of the frame, consumed ones included (for the interface).
  static const std::vector<Touch>& rawTouches();
  static void reset();
};

class Screen {
 public:
  static int width();
  static int height();
  static void setSize(int width, int height);
};

}  // namespace engine
