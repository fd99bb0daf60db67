// Timed routines: C++20 coroutines started on a behaviour and owned by it.
//
//   Routine fade() { co_await waitForSeconds(1.0f); ... co_await nextFrame(); }
//   startRoutine(fade());
//
// The first step runs at once inside startRoutine. A routine waiting seconds
// resumes in the first frame in which scaled game time has advanced by that
// much (a time scale of 0 holds it); nextFrame() resumes in the next frame.
// A routine dies with its behaviour (and so with its object and scene).
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Seconds, Frame };
    Wait wait = Wait::None;
    double wakeTime = 0;   // scaled game time at which a Seconds wait ends
    long wakeFrame = 0;   // frame count at which a Frame wait ends

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  // Resumes the routine if its wait is over; returns true while it goes on.
  bool step();
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

inline WaitForSeconds waitForSeconds(float seconds) { return {seconds}; }
inline WaitForNextFrame nextFrame() { return {}; }

}  // namespace engine
