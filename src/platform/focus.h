// Keyboard and gamepad focus over the interface's controls, so every screen
// can be played without a pointer.
//
// While the game has focus enabled (a menu, a pause layer: not while the
// arrows steer), the arrows or a pad's d-pad move the focus to the nearest
// control that way, Enter or the pad's south button presses the focused one,
// and Esc or the pad's east button presses the open question's cancelling
// control (its No). The keys focus uses are consumed, so nothing behind the
// interface acts on them too. While a `Modal` panel is active, the focus
// stays among its controls. A ring is drawn around the focused control once
// a key or a pad moved it or pressed it, and hidden again at a touch: a
// player who only taps never sees it.
#pragma once

#include <optional>

#include "platform/object.h"
#include "platform/ui.h"

namespace engine {

// Marks a panel whose controls alone take the focus while it is active (a
// question over the screen).
class Modal final : public ComponentOf<Modal> {};

class Focus {
 public:
  // Scenes start with focus off; the game turns it on where the arrows do
  // not steer.
  static void setEnabled(bool enabled);
  static bool enabled();
  // The focused control (empty when none), and whether its ring shows.
  static GameObject focused();
  static bool ringShown();
  // The focused control's rectangle in screen pixels while its ring shows.
  static std::optional<Rect> ringRect();
  static void reset();
};

// Engine loop, after the touches reached the controls: moves and presses by keys.
void dispatchFocusInput();

}  // namespace engine
