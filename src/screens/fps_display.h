// A frame-time overlay: the smoothed frame time in milliseconds and the frame
// rate it gives, in a dark blue strip along the top of the screen.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/ui.h"

namespace jelly {

class FPSDisplay : public engine::BehaviourOf<FPSDisplay> {
 public:
  float deltaTime = 0;  // smoothed frame time, seconds; follows the unscaled time, so a pause does not stop it

  void Update() override;
  void OnGUI() override;

  // "16.7 ms (60 fps)": milliseconds with one decimal, the rate to a whole number.
  static std::string describe(float frameSeconds);
  // The label's style and strip on a screen `screenHeight` pixels high.
  static engine::GUIStyle labelStyle(int screenHeight);
  static engine::Rect labelRect(int screenWidth, int screenHeight);

 private:
  static int labelHeight(int screenHeight) { return screenHeight * 2 / 100; }
};

}  // namespace jelly
