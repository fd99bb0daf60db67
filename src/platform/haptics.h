// Short vibrations of a handheld device: the game asks, the backend of a
// device that has a vibration motor does it, everywhere else nothing happens.
#pragma once

#include <functional>

namespace engine {

class Haptics {
 public:
  // Vibrates for `milliseconds` where the device can; nothing elsewhere.
  static void vibrate(int milliseconds);

  // --- set by a backend (or a test) ---
  using Motor = std::function<void(int milliseconds)>;
  // The motor the vibrations go to; an empty one means there is none.
  static void setMotor(Motor motor);
};

}  // namespace engine
