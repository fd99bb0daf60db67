/*
 * Direction keys become swipes from a fixed point on the field, queued only while no other gesture
 * is playing, so a press during a swipe is not kept. Pausing calls the Pause object directly.
 */
#include "app/keyboard_steering.h"

#include "platform/object.h"
#include "platform/input.h"
#include "screens/pause.h"

namespace jelly {

namespace {
constexpr float kSwipePixels = 60;

bool pressed(const char* a, const char* b) { return engine::Input::GetKeyDown(a) || engine::Input::GetKeyDown(b); }
}  // namespace

void KeyboardSteering::beforeFrame() {
  using engine::Vec2;
  if (!gestures_.busy()) {
    if (pressed("left", "a")) gestures_.swipe(fieldPoint(0.5f), Vec2(-kSwipePixels, 0));
    else if (pressed("right", "d")) gestures_.swipe(fieldPoint(0.5f), Vec2(kSwipePixels, 0));
    else if (pressed("up", "w")) gestures_.swipe(fieldPoint(0.5f), Vec2(0, kSwipePixels));
    else if (pressed("down", "s")) gestures_.swipe(fieldPoint(0.5f), Vec2(0, -kSwipePixels));
  }
  if (pressed("escape", "p"))
    if (auto* pause = engine::FindObjectOfType<Pause>()) pause->pauseGame();
  // Comes last, so a new swipe's first touch goes in this same frame.
  gestures_.feed();
}

}  // namespace jelly
