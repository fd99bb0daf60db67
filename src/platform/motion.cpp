/*
 * Keeps one optional answer for the whole program: the first query while it is empty fills it from
 * the environment, and later queries reuse that until it is set or reset.
 */
#include "platform/motion.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace engine {

namespace {

std::optional<bool>& chosen() {
  static std::optional<bool> value;
  return value;
}

bool fromEnvironment() {
  const char* value = std::getenv("JELLYRUN_REDUCED_MOTION");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

bool Motion::reduced() {
  if (!chosen()) chosen() = fromEnvironment();
  return *chosen();
}

void Motion::setReduced(bool reduced) { chosen() = reduced; }

void Motion::reset() { chosen().reset(); }

}  // namespace engine
