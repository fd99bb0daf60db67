// Whoever furnishes the arcs the track lays. The track calls it as the last
// step of laying a segment, so the track needs nothing of who listens (the
// obstacle creator, in the game scene) and stays below it.
#pragma once

namespace jelly {

class ArcSegment;

class NewArcListener {
 public:
  // `newSegment` is initialised, linked, parented and active, its start
  // angle, direction, radius, track distance and coordinate operations ready.
  virtual void onNewArcSegmet(ArcSegment* newSegment) = 0;

 protected:
  // Never owned through the interface: the listener is a component of its object.
  ~NewArcListener() = default;
};

}  // namespace jelly
