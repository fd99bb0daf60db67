/*
 * Blends the fog colour towards a darker top colour by the sine of the elevation, so the ramp can
 * work from a direction's upward component alone.
 */
#include "sky.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The lower clamp of 0.1 degrees keeps the sine above zero, as skyBlend divides by it; 20 degrees
// gives about 0.342.
float skyReach(const SkyGradient& sky) { return std::sin(std::clamp(sky.fullElevation, 0.1f, 90.0f) * kDegToRad); }

float skyBlend(const SkyGradient& sky, float sineOfElevation) {
  const float x = std::clamp(sineOfElevation / skyReach(sky), 0.0f, 1.0f);
  return x * x * (3 - 2 * x);   // smoothstep: no crease at the horizon or the top
}

Color skyTopColor(Color fog, const SkyGradient& sky) {
  const float keep = 1 - std::clamp(sky.deepening, 0.0f, 1.0f);
  return {fog.r * keep, fog.g * keep, fog.b * keep, fog.a};
}

Color skyColorAt(Color fog, const SkyGradient& sky, float elevation) {
  const float blend = skyBlend(sky, std::sin(std::clamp(elevation, -90.0f, 90.0f) * kDegToRad));
  if (blend <= 0) return fog;
  const Color top = skyTopColor(fog, sky);
  return {fog.r + (top.r - fog.r) * blend, fog.g + (top.g - fog.g) * blend, fog.b + (top.b - fog.b) * blend, fog.a};
}

}  // namespace engine
