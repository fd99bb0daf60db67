// The game scene's interface: labels, controls, hint and item icons, and the
// level-complete and game-over screens, anchored to the screen's edges.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

namespace jelly {

struct GameUi {
  engine::Ref<engine::Text> mainScreenLevelText;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Text> distanceText;
  engine::Ref<engine::Text> bestText;  // the endless mode's best, beside the distance
  engine::Ref<engine::Text> scoreLabel;
  engine::Ref<engine::Text> levelText;
  engine::GameObject background;       // dims the run behind the end screens
  engine::GameObject levelComplete;    // children 0 and 1 carry the compliment
  engine::GameObject gameOver;         // "GameOver" with "Retry" and "Resume"
  engine::GameObject gameOverSingle;   // the panel shown before the return to the menu
  engine::GameObject swipeHints;       // holds the four swipe hints
  engine::GameObject swipeLeft, swipeRight, swipeUp, swipeDown;
  engine::GameObject speedUpIcon, speedDownIcon, reverseIcon;
  engine::GameObject pauseButton, restartButton, pausedText;
};

GameUi buildGameUi();

}  // namespace jelly
