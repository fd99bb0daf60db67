// A camera-shake component: while a shake runs, it places its object at the
// rest position and rotation plus a smooth noise-driven offset that fades in
// and out. When no shake runs it leaves the object alone.
#pragma once

#include "behaviour.h"
#include "maths.h"

namespace engine {

class CameraShaker : public BehaviourOf<CameraShaker> {
 public:
  Vec3 RestPositionOffset{0, 0, 0};
  Vec3 RestRotationOffset{0, 0, 0};  // Euler degrees
  // Position shake per unit of magnitude (world units) and rotation (degrees).
  Vec3 PositionInfluence{0.05f, 0.05f, 0.05f};
  Vec3 RotationInfluence{1, 1, 1};

  void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
  bool shaking() const { return shakeTime_ >= 0; }
  float currentMagnitude() const;

  void Update() override;

 private:
  float magnitude_ = 0, roughness_ = 0, fadeIn_ = 0, fadeOut_ = 0;
  float shakeTime_ = -1;
  float noiseTime_ = 0;
};

}  // namespace engine
