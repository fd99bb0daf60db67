// What the player hears and feels for each action: a control's click, and a
// short sound with a light haptic tick for a lane change and for a turn of
// the figure. All of it follows the sound-effects setting.
#pragma once

namespace jelly {

// The clips (registered in content/) and the tick's length.
inline constexpr char kClickClip[] = "click";
inline constexpr char kLaneClip[] = "lane";
inline constexpr char kTurnClip[] = "turn";
inline constexpr int kActionTickMilliseconds = 10;

struct ActionFeedback {
  // A control was pressed (after its action, so switching the sound effects
  // on clicks and switching them off does not).
  static void controlPressed();
  static void laneChanged();
  static void figureTurned();
};

}  // namespace jelly
