// A frame-time overlay: the smoothed frame time in milliseconds and the frame
// rate it gives, and the 3D scene's pixels per density-independent pixel
// where they are not 1, in a dark blue strip along the top of the screen.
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

  // "16.7 ms (60 fps)": milliseconds with one decimal, the rate to a whole
  // number; where the screen's pixels per density-independent pixel are not 1
  // (a phone, or a browser choosing its drawing buffer's scale), that scale
  // follows with two decimals: "16.7 ms (60 fps) 1.50x".
  static std::string describe(float frameSeconds, float density = 1);
  // The label's style and strip on a screen `screenHeight` pixels high.
  static engine::GUIStyle labelStyle(int screenHeight);
  static engine::Rect labelRect(int screenWidth, int screenHeight);

 private:
  static int labelHeight(int screenHeight) { return screenHeight * 2 / 100; }
};

}  // namespace jelly
