/*
 * Passes positive durations to one process-wide motor callback; without a callback the request is
 * dropped.
 */
#include "platform/haptics.h"

#include <utility>

namespace engine {

namespace {
Haptics::Motor& motor() {
  static Haptics::Motor m;
  return m;
}
}  // namespace

void Haptics::vibrate(int milliseconds) {
  if (milliseconds > 0 && motor()) motor()(milliseconds);
}

void Haptics::setMotor(Motor m) { motor() = std::move(m); }

}  // namespace engine
