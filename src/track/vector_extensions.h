// Small vector helpers shared by the track and everything placed on it.
#pragma once

#include "platform/maths.h"

namespace jelly {

struct VectorExtensions {
  // The vector projected onto the ground plane: (x, 0, z).
  static engine::Vec3 getFlat(engine::Vec3 v) { return {v.x, 0, v.z}; }
};

}  // namespace jelly
