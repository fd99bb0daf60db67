/*
 * Suspends coroutines by writing a wake time or wake frame into their promise, which step() checks
 * against the game clock before resuming them.
 */
#include "routine.h"

#include "time.h"

namespace engine {

bool Routine::step() {
  if (done()) return false;
  auto& p = handle_.promise();
  switch (p.wait) {
    case promise_type::Wait::Seconds:
      if (Time::time() < p.wakeTime) return true;
      break;
    case promise_type::Wait::Frame:
      if (Time::frameCount() < p.wakeFrame) return true;
      break;
    case promise_type::Wait::None:
      break;
  }
  // Cleared before resuming, because the body's next co_await writes its own wait into this
  // promise and a later clear would wipe it.
  p.wait = promise_type::Wait::None;
  handle_.resume();
  return !handle_.done();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Seconds;
  p.wakeTime = Time::time() + seconds;
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Frame;
  p.wakeFrame = Time::frameCount() + 1;
}

}  // namespace engine
