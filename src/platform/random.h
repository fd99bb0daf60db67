// The engine-wide random generator: one seedable stream, identical on every
// platform and compiler (it does not rely on the standard distributions).
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void seed(uint64_t seed);
  // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [0, 1], both ends inclusive.
  static float value();
  // Uniform float in [min, max].
  static float Range(float min, float max);
};

}  // namespace engine
