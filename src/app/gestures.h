// Synthetic touch gestures fed to the engine's input one step per frame: the
// autopilot and the keyboard steer through the same touches a finger makes.
#pragma once

#include <deque>

#include "platform/input.h"

namespace jelly {

class GestureQueue {
 public:
  // A sideways (dx) or vertical (dy) swipe through the given point: down,
  // one move of (dx, dy), up.
  void swipe(engine::Vec2 from, engine::Vec2 delta);
  // A touch that goes down and comes up without moving.
  void tap(engine::Vec2 at);
  // Injects this frame's step, if any.
  void feed();
  bool busy() const { return !steps_.empty(); }
  void clear() { steps_.clear(); }

 private:
  struct Step {
    bool idle;
    engine::TouchPhase phase;
    engine::Vec2 position;
  };
  std::deque<Step> steps_;
  static constexpr int kFinger = 7;  // apart from the mouse's finger 0
};

// Where gestures on the game's playing field go: the middle of the screen,
// clear of the controls at its edges.
engine::Vec2 fieldPoint(float xFraction);

}  // namespace jelly
