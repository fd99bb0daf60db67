#include "screens/action_feedback.h"

#include "platform/audio.h"
#include "platform/haptics.h"
#include "screens/main_menu.h"

namespace jelly {

namespace {
// Interface sounds: a click that pauses the game or loads a scene is still
// heard to its end, and the sounds of steering stay as short as the swipe.
void play(const char* clip) {
  if (MainMenu::SoundEnabled) engine::playInterfaceSound(clip);
}
void tick() {
  if (MainMenu::SoundEnabled) engine::Haptics::vibrate(kActionTickMilliseconds);
}
}  // namespace

void ActionFeedback::controlPressed() { play(kClickClip); }

void ActionFeedback::laneChanged() {
  play(kLaneClip);
  tick();
}

void ActionFeedback::figureTurned() {
  play(kTurnClip);
  tick();
}

}  // namespace jelly
