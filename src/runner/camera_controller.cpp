/*
 * Poses the camera rig from a point and rotation.
 */
#include "runner/camera_controller.h"

namespace jelly {

void CameraController::setPositionAndRotation(engine::Vec3 position, engine::Quat rotation) {
  // With zero PositionOffsets the camera sits at position itself.
  transform().setPositionAndRotation(position + rotation * PositionOffsets, rotation);
}

}  // namespace jelly
