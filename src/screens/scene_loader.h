// Loads a scene by build index when the space key is released: after a wait
// of 3 seconds of game time the scene loads in the background and replaces
// the current one, while a "Loading..." text pulses with game time.
#pragma once

#include "platform/behaviour.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace jelly {

class SceneLoader : public engine::BehaviourOf<SceneLoader> {
 public:
  static constexpr float kWaitSeconds = 3;

  bool loadScene = false;              // set once the load has begun; never cleared
  int scene = 0;                       // build index of the scene to load
  engine::Ref<engine::Text> loadingText;  // shows "Loading..." and pulses
  engine::Ref<engine::Text> score2;       // switched on when the background load begins

  void Update() override;

  // The pulse: rises from 0 to 1 over one second of game time, falls back over the next.
  static float pulseAlpha(float gameTime);

 private:
  engine::Routine LoadNewScene();
};

}  // namespace jelly
