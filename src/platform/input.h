// Touches, keys and the screen, as the game reads them each frame.
// Positions are screen pixels with x to the right and y upwards.
//
// Backends, scripts and the autopilot inject events as they arrive; at the
// start of each frame every finger hands on at most one of its waiting
// phases, in arrival order, so a whole tap or swipe that arrives within one
// long frame still shows each of its phases. Consecutive moves of a finger
// that are still waiting are merged into the latest position (a fast mouse
// sends many a frame), so a swipe is never read frames after it was made.
// A frame's cost depends on the fingers down, not on the events waiting.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "maths.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// What the player last steered or pressed with; hints show its gestures.
enum class InputDevice { Touch, Keyboard, Gamepad };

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
  // The device of the latest touch or key press: a key named "pad_..." is a
  // gamepad's (platform/gamepad.h). Before any, what the backend assumed.
  static InputDevice lastDevice();
  // Backends: the device to assume before the player has used any (the
  // keyboard on a desktop, touch on a touch screen).
  static void assumeDevice(InputDevice device);

  // --- fed by backends, scripts and the autopilot ---
  static void injectTouch(int fingerId, TouchPhase phase, Vec2 position);
  static void injectKey(std::string_view key, bool down);
  // Engine loop: makes the injected events this frame's input.
  static void beginFrame();
  // Takes a key press of this frame for the interface: GetKeyDown no longer sees it.
  static void consumeKeyDown(std::string_view key);
  // Marks a finger as consumed by an interface control until it ends.
  static void consumeFinger(int fingerId);
  // All touches of the frame, consumed ones included (for the interface).
  static const std::vector<Touch>& rawTouches();
  // Touch phases injected but not yet handed to a frame.
  static std::size_t waitingTouchPhases();
  static void reset();
};

class Screen {
 public:
  static int width();
  static int height();
  static void setSize(int width, int height);
  // Screen pixels per density-independent pixel (a CSS pixel in the browser,
  // the window's content scale on the desktop; 1 headless). Set by the
  // backend whenever it changes; values that are not positive and finite read as 1.
  static float density();
  static void setDensity(float pixelsPerDp);
  // The 3D scene's pixels per screen pixel, in (0, 1]: below 1 the scene is
  // drawn at fewer pixels and stretched over the screen, while the interface
  // (and touches) keep the screen's own. Set by the backend; 1 unless it
  // chooses less; values outside (0, 1] read as 1.
  static float sceneScale();
  static void setSceneScale(float scale);
};

}  // namespace engine
