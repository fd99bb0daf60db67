// A point in a track segment's own coordinates.
#pragma once

namespace jelly {

// Arc coordinates: `t` is the angle parameter along the arc in degrees, `d`
// the horizontal distance from the arc's centre (the radius coordinate).
struct ArcPoint {
  float t = 0;
  float d = 0;

  ArcPoint() = default;
  ArcPoint(float newt, float newd) : t(newt), d(newd) {}

  void Set(float newt, float newd) {
    t = newt;
    d = newd;
  }
};

}  // namespace jelly
