// Looks that the game's rules do not need: the floating texts rise and fade.
#pragma once

#include "platform/behaviour.h"
#include "platform/maths.h"

namespace jelly {

class RiseAndFade : public engine::BehaviourOf<RiseAndFade> {
 public:
  float riseSpeed = 0.5f;  // world units per second
  float fadeTime = 1.2f;   // seconds to vanish

  void OnEnable() override;
  void Update() override;

 private:
  engine::Vec3 origin_{0, 0, 0};
  float age_ = 0;
};

}  // namespace jelly
