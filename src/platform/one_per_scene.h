// Components a scene holds at most one of (the run's managers): the first to
// wake claims the class's instance handle, a later one removes its own object
// before it makes anything. The handle empties by itself when its object is
// destroyed, so the next scene's component claims it afresh.
#pragma once

#include "platform/object.h"

namespace engine {

// Call first thing in Awake(); false when another instance lives (this one's
// object is then destroyed at the end of the frame and must do nothing more).
template <class T>
bool claimOnePerScene(Ref<T>& instance, T& self) {
  if (!instance) instance = &self;
  if (instance.get() == &self) return true;
  Destroy(self.gameObject());
  return false;
}

}  // namespace engine
