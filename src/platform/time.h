// Frame time as the game sees it.
#pragma once

namespace engine {

class Time {
 public:
  // Scaled duration of this frame in seconds: the raw step capped at 1/3 s, times timeScale.
  static float deltaTime();
  // The raw step of this frame, capped at 1/3 s, unaffected by timeScale.
  static float unscaledDeltaTime();
  // Sum of deltaTime over every frame so far (scaled game time). Kept in
  // double: a float sum stops growing once a step falls below its precision
  // (after about a day and a half at 240 Hz), and a wait would never end.
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void setTimeScale(float scale);
  static long frameCount();

  // Called once per frame by the engine loop with the raw step.
  static void advance(float rawStep);
  static void reset();
  static constexpr float kMaxStep = 1.0f / 3.0f;
};

}  // namespace engine
