/*
 * Holds one process-wide clock that advance() moves on once per frame; the getters just read it,
 * so their values stay constant between two advances.
 */
#include "time.h"

#include <algorithm>

namespace engine {

namespace {
struct Clock {
  float delta = 0, unscaledDelta = 0, scale = 1;
  double time = 0, unscaledTime = 0;
  long frames = 0;
};
Clock& clock() {
  static Clock c;
  return c;
}
}  // namespace

float Time::deltaTime() { return clock().delta; }
float Time::unscaledDeltaTime() { return clock().unscaledDelta; }
double Time::time() { return clock().time; }
double Time::unscaledTime() { return clock().unscaledTime; }
float Time::timeScale() { return clock().scale; }
void Time::setTimeScale(float scale) { clock().scale = std::max(0.0f, scale); }
long Time::frameCount() { return clock().frames; }

void Time::advance(float rawStep) {
  Clock& c = clock();
  // Negative steps count as 0. A raw step of 0.5 s becomes 1/3 s, and at scale 0.5 delta is 1/6 s.
  c.unscaledDelta = std::clamp(rawStep, 0.0f, kMaxStep);
  c.delta = c.unscaledDelta * c.scale;
  c.time += c.delta;
  c.unscaledTime += c.unscaledDelta;
  ++c.frames;
}

void Time::reset() { clock() = Clock{}; }

}  // namespace engine
