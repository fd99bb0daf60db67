// Receives the game-services package's initialisation callback. Nothing else
// in the game uses the game services.
#pragma once

#include "platform/behaviour.h"

namespace jelly {

class ScoreManager : public engine::BehaviourOf<ScoreManager> {
 public:
  // Called by the game-services package once it has initialised.
  void ServicesInitializeComplete();
};

}  // namespace jelly
