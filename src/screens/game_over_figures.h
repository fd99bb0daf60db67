// The game-over panel's figures: when the panel shows, it writes the run's
// coins and distance into its labels, and on an endless run the best as well
// ("NEW BEST n", with a pop, when the run set it); it hides the run's
// controls (restart and pause), which have nothing left to act on.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace jelly {

class GameOverFigures : public engine::BehaviourOf<GameOverFigures> {
 public:
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> distanceText;
  engine::Ref<engine::Text> bestText;  // its row shows on endless runs only
  float bestRowHeight = 0;             // reference pixels the panel loses without it
  std::vector<engine::GameObject> runControls;  // hidden while the panel shows

  void OnEnable() override;

 private:
  void showBest();
};

}  // namespace jelly
