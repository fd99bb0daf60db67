// Replays a parsed script through the engine's input, as a backend would.
#include "app/input_script.h"

namespace jelly {

namespace {
// The scripted pad's number, far from the backends' own (0 up).
constexpr int kScriptedPad = 1000;
}  // namespace

void InputScriptPlayer::feedPad(const ScriptEvent& e) {
  if (e.kind == ScriptEvent::Kind::PadButton) {
    pad_.set(e.padButton, e.keyDown);
  } else {
    pad_.stickX = e.stick.x;
    pad_.stickY = e.stick.y;
  }
  engine::Gamepads::sample(kScriptedPad, pad_);
}

void InputScriptPlayer::feed(long frame) {
  // Events of frames that were never fed (a caller that skipped frames) come late rather than never.
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const ScriptEvent& e = events_[next_];
    switch (e.kind) {
      case ScriptEvent::Kind::Touch: engine::Input::injectTouch(0, e.phase, e.pos); break;
      case ScriptEvent::Kind::Key: engine::Input::injectKey(e.key, e.keyDown); break;
      case ScriptEvent::Kind::Density: engine::Screen::setDensity(e.density); break;
      case ScriptEvent::Kind::PadButton:
      case ScriptEvent::Kind::PadStick: feedPad(e); break;
    }
  }
}

}  // namespace jelly
