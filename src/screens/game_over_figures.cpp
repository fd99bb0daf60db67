/*
 * Takes both figures at the moment the panel is enabled, so later changes do not reach the labels.
 * A missing creator component or run manager counts as 0, and unset labels and controls are
 * skipped.
 */
#include "screens/game_over_figures.h"

#include <string>

#include "obstacles/obstacle_creator.h"
#include "platform/maths.h"
#include "screens/game_manager.h"

namespace jelly {

void GameOverFigures::OnEnable() {
  int coins = 0;
  if (auto* creator = engine::Find("obstacleCreator").GetComponent<ObstacleCreator>()) coins = creator->coinValue;
  const int distance = GameManager::instance ? GameManager::instance->wholeDistance() : 0;
  if (coinsText) coinsText->text = "COINS " + std::to_string(coins);
  if (distanceText) distanceText->text = "DISTANCE " + std::to_string(distance);
  for (engine::GameObject control : runControls)
    if (control) control.SetActive(false);
}

}  // namespace jelly
