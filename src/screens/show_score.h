// The label showing the score of the last crashed run, read from the saved
// keys every frame (one frame late: it shows the value read the frame before).
#pragma once

#include "platform/behaviour.h"
#include "platform/ui.h"

namespace jelly {

class ShowScore : public engine::BehaviourOf<ShowScore> {
 public:
  engine::Ref<engine::Text> scoreText;  // the text on the label's own object
  int currentScore = 0;                 // the value last read

  void Start() override;
  void Update() override;

 private:
  void showCurrentScore();
};

}  // namespace jelly
