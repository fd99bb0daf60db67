/*
 * Fills the labels once each time the panel is enabled, so they do not follow later changes. A
 * missing obstacle creator or run manager gives a figure of 0, and without a manager the best row
 * is hidden.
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
  showBest();
  for (engine::GameObject control : runControls)
    if (control) control.SetActive(false);
}

void GameOverFigures::showBest() {
  engine::Text* best = bestText.get();
  if (!best) return;
  const GameManager* gm = GameManager::instance.get();
  const bool endless = gm && gm->endless();
  engine::GameObject row = best->gameObject();
  // The panel is laid out with the row; without it, it ends above it.
  if (row.activeSelf() != endless)
    if (auto* panel = gameObject().GetComponent<engine::RectTransform>())
      panel->size.y += endless ? bestRowHeight : -bestRowHeight;
  // Must follow the size change above, which compares the row's old state: with bestRowHeight 40,
  // a numbered run takes off 40 once, and enabling again finds the row hidden and leaves the size.
  row.SetActive(endless);
  if (!endless) return;
  best->text = gm->bestLabel();
  if (gm->isNewBest())
    if (auto* pop = row.GetComponent<engine::Animation>()) pop->Play();
}

}  // namespace jelly
