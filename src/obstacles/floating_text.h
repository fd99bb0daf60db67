// The component on the floating-text template ("+1", "-5" shown where the
// jelly collects an item). Its object also carries the 3D text the obstacle
// creator writes. The fields describe how a text could drift and fade; the
// game's logic reads none of them, and the component does nothing itself.
#pragma once

#include "platform/behaviour.h"
#include "platform/maths.h"

namespace jelly {

class FloatingText : public engine::BehaviourOf<FloatingText> {
 public:
  float DestroyTime = 3;
  engine::Vec3 offset{0, -0.5f, 0};
  engine::Vec3 RandomizeIntense{0.5f, 0, 0};
};

}  // namespace jelly
