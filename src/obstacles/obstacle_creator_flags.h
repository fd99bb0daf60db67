// The obstacle creator's run-wide flag on its own: the screens and the scenes
// that only ask whether the run has crashed (or clear it for a new run) need
// none of the creator's pools and queues. ObstacleCreator inherits it, so
// ObstacleCreator::gameOverFlag names the same flag.
#pragma once

namespace jelly {

struct ObstacleCreatorFlags {
  static inline bool gameOverFlag = false;  // this run has crashed; cleared when a creator claims `instance`
};

}  // namespace jelly
