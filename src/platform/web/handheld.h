// What a phone does for the game besides drawing and sound: it vibrates, and
// it keeps its screen on while the game wants it.
#pragma once

namespace engine::web {

// Sends engine::Haptics to navigator.vibrate where the browser has it.
void useVibration();

// Holds a screen wake lock while `awake` (where the browser has them), and
// takes it again whenever the page comes back into view; cheap to call
// every frame.
void keepScreenAwake(bool awake);

}  // namespace engine::web
