// Box volumes for trigger contacts. An object with a trigger box gets
// OnTriggerEnter on its behaviours when another active box starts to overlap
// it. Boxes are axis-aligned in world space (rotation ignored): enough for
// the few volumes a runner needs.
#pragma once

#include "behaviour.h"
#include "maths.h"

namespace engine {

class BoxCollider : public BehaviourOf<BoxCollider> {
 public:
  void Awake() override;  // joins the engine's list of boxes

  Vec3 center{0, 0, 0};   // local offset
  Vec3 size{1, 1, 1};     // local size (scaled by the object's scale)
  bool isTrigger = false;
};

// Engine loop: reports the contacts that began this frame.
void runTriggerContacts();
void resetTriggerContacts();

}  // namespace engine
