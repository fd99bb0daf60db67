// Spins the menu's loading indicator about its own z axis.
#pragma once

#include "platform/behaviour.h"
#include "platform/ui.h"

namespace jelly {

class LoadingCircle : public engine::BehaviourOf<LoadingCircle> {
 public:
  engine::Ref<engine::RectTransform> rectComponent;  // this object's rectangle, taken at start
  float rotateSpeed = 200;                           // degrees per second of game time

  void Start() override;
  void Update() override;
};

}  // namespace jelly
