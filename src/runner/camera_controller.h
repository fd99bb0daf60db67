// The camera rig on "Main Camera": the jelly hands it a point on the track's
// centre line and a heading every frame, and the camera stands at a fixed
// offset in that frame, turned to the same heading.
#pragma once

#include "platform/behaviour.h"
#include "platform/maths.h"

namespace jelly {

class CameraController : public engine::BehaviourOf<CameraController> {
 public:
  // Offset of the camera from the point handed in, in the frame of the
  // rotation handed in.
  engine::Vec3 PositionOffsets{0, 0, 0};
  // Carried with the rig; the camera takes the handed rotation unchanged.
  engine::Vec3 RotationOffsets{0, 0, 0};

  // Camera at position + rotation × PositionOffsets, turned by rotation.
  void setPositionAndRotation(engine::Vec3 position, engine::Quat rotation);
};

}  // namespace jelly
