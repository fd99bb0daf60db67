/*
 * Writes the held score before reading the saved one, so Start and the first Update both show the
 * initial 0.
 */
#include "screens/show_score.h"

#include <string>

#include "game_data/saved_keys.h"

namespace jelly {

void ShowScore::Start() {
  scoreText = GetComponent<engine::Text>();
  showCurrentScore();
}

void ShowScore::Update() {
  showCurrentScore();
  currentScore = SavedKeys::score();
}

void ShowScore::showCurrentScore() {
  if (scoreText) scoreText->text = std::to_string(currentScore);
}

}  // namespace jelly
