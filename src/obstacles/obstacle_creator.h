// The obstacle creator: fills every new arc with a row of walls, borders and
// items, and keeps the queues the jelly meets. (Being written: this file will
// grow into the full component.)
#pragma once

#include "platform/behaviour.h"

namespace jelly {

class ArcSegment;

class ObstacleCreator : public engine::BehaviourOf<ObstacleCreator> {
 public:
  static engine::Ref<ObstacleCreator> instance;

  // Called by the track manager for every arc it lays, once the arc is placed,
  // initialised, linked, parented and active.
  void onNewArcSegmet(ArcSegment* newSegment);
};

}  // namespace jelly
