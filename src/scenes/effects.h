// Looks that the game's rules do not need: the floating texts rise and fade,
// riding along with the jelly they appeared at, so they stay in view instead
// of being left behind by the camera (and cut by the screen's edge).
#pragma once

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"

namespace jelly {

class RiseAndFade : public engine::BehaviourOf<RiseAndFade> {
 public:
  float riseSpeed = 0.5f;  // world units per second
  float fadeTime = 1.2f;   // seconds to vanish
  engine::GameObject follow;  // rides along with it (none: stays where it appeared)

  void OnEnable() override;
  void Update() override;

 private:
  engine::Vec3 origin_{0, 0, 0};  // from `follow`, or in the world
  float age_ = 0;
};

}  // namespace jelly
