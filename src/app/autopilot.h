// The autopilot: a skilled player built in, for demos, soak runs and tests.
// It plays through the ordinary touch input (taps and short swipes) and looks
// only at what the screen shows a player: the next row's walls, the items
// ahead, the jelly's figure and lane, and the menu's controls.
#pragma once

#include <cstddef>

#include "app/gestures.h"

namespace jelly {

class Player;
class ObstacleCreator;

class Autopilot {
 public:
  explicit Autopilot(bool endless) : endless_(endless) {}
  // Called before every frame: injects at most one touch step.
  void beforeFrame();

 private:
  void playMenu();
  void playRun(Player& player, ObstacleCreator& creator);
  // The lane index (0 right, 1 middle, 2 left) the jelly should ride towards
  // and the turn position its figure needs for the next row.
  struct Plan {
    int lane = 1;
    int figureIndex = 0;
    bool known = false;
  };
  Plan planRow(const Player& player, const ObstacleCreator& creator) const;
  int laneForItems(const Player& player, const ObstacleCreator& creator, int rowLane) const;
  void steerTowards(const Player& player, int lane);
  void turnTowards(const Player& player, int figureIndex);

  bool endless_;
  GestureQueue gestures_;
  std::size_t scenesSeen_ = 0;   // scene loads so far: a new menu visit starts a new tap
  long framesInScene_ = 0;
  bool tapped_ = false;
};

}  // namespace jelly
