// The keyboard steers as a finger would: arrows or A/D swipe sideways, W/S or
// up/down swipe vertically, Esc or P presses the pause control.
#pragma once

#include "app/gestures.h"

namespace jelly {

class KeyboardSteering {
 public:
  // Reads the keys pressed in the last frame and queues their gestures.
  void beforeFrame();

 private:
  GestureQueue gestures_;
};

}  // namespace jelly
