/*
 * Gestures are queued as single touch steps and each feed() takes one off the front, so a swipe
 * spans four frames and a tap three, counting the idle step that ends each.
 */
#include "app/gestures.h"

namespace jelly {

using engine::TouchPhase;

void GestureQueue::swipe(engine::Vec2 from, engine::Vec2 delta) {
  steps_.push_back({false, TouchPhase::Began, from});
  steps_.push_back({false, TouchPhase::Moved, from + delta});
  steps_.push_back({false, TouchPhase::Ended, from + delta});
  steps_.push_back({true, TouchPhase::Stationary, {}});  // a frame's rest between gestures
}

void GestureQueue::tap(engine::Vec2 at) {
  steps_.push_back({false, TouchPhase::Began, at});
  steps_.push_back({false, TouchPhase::Ended, at});
  steps_.push_back({true, TouchPhase::Stationary, {}});
}

void GestureQueue::feed() {
  if (steps_.empty()) return;
  // A copy, because pop_front() destroys the element.
  const Step step = steps_.front();
  steps_.pop_front();
  if (!step.idle) engine::Input::injectTouch(kFinger, step.phase, step.position);
}

engine::Vec2 fieldPoint(float xFraction) {
  // On a 540 by 960 screen, 0.5 gives (270, 432).
  return {engine::Screen::width() * xFraction, engine::Screen::height() * 0.45f};
}

}  // namespace jelly
