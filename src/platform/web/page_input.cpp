#include "platform/web/page_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cctype>
#include <string>
#include <string_view>

#include "platform/input.h"
#include "platform/web/audio_unlock.h"
#include "platform/web/canvas.h"
#include "platform/web/motion_preference.h"

namespace engine::web {

namespace {

// Touch identifiers are small non-negative numbers; the mouse gets its own.
constexpr int kMouseFinger = -1;

struct PageState {
  bool listening = false;
  bool mousePressed = false;
  Vec2 lastMouse{0, 0};
  bool focusLost = false;
};

PageState& page() {
  static PageState s;
  return s;
}

TouchPhase phaseOf(int eventType) {
  switch (eventType) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: return TouchPhase::Began;
    case EMSCRIPTEN_EVENT_TOUCHMOVE: return TouchPhase::Moved;
    case EMSCRIPTEN_EVENT_TOUCHEND: return TouchPhase::Ended;
    default: return TouchPhase::Canceled;
  }
}

EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void*) {
  const TouchPhase phase = phaseOf(eventType);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    if (!t.isChanged) continue;
    Input::injectTouch(static_cast<int>(t.identifier), phase, cssToCanvasPixels(t.targetX, t.targetY));
  }
  // Audio may only start inside a gesture; iOS counts the end of a touch, not its start.
  if (phase == TouchPhase::Began || phase == TouchPhase::Ended) resumeAudio();
  // Handled here: no emulated mouse events follow, so a tap is not seen twice.
  return EM_TRUE;
}

EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void*) {
  PageState& s = page();
  const Vec2 at = cssToCanvasPixels(event->targetX, event->targetY);
  switch (eventType) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (event->button != 0 || s.mousePressed) return EM_FALSE;
      s.mousePressed = true;
      Input::injectTouch(kMouseFinger, TouchPhase::Began, at);
      resumeAudio();
      break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (!s.mousePressed) return EM_FALSE;
      Input::injectTouch(kMouseFinger, TouchPhase::Moved, at);
      break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (event->button != 0 || !s.mousePressed) return EM_FALSE;
      s.mousePressed = false;
      Input::injectTouch(kMouseFinger, TouchPhase::Ended, at);
      break;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      // The button may be released outside, where the canvas would not hear it.
      if (!s.mousePressed) return EM_FALSE;
      s.mousePressed = false;
      Input::injectTouch(kMouseFinger, TouchPhase::Ended, at);
      break;
    default:
      return EM_FALSE;
  }
  s.lastMouse = at;
  return EM_TRUE;
}

// The page's key names (KeyboardEvent.key) for the keys the game steers with.
const char* gameKeyName(std::string_view key) {
  if (key == "ArrowLeft") return "left";
  if (key == "ArrowRight") return "right";
  if (key == "ArrowUp") return "up";
  if (key == "ArrowDown") return "down";
  if (key == " ") return "space";
  if (key == "Escape") return "escape";
  if (key == "Enter") return "enter";
  if (key.size() != 1) return nullptr;
  switch (std::tolower(static_cast<unsigned char>(key[0]))) {
    case 'a': return "a";
    case 'd': return "d";
    case 'w': return "w";
    case 's': return "s";
    case 'p': return "p";
    case 'r': return "r";
    default: return nullptr;
  }
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void*) {
  const char* name = gameKeyName(event->key);
  if (name == nullptr) return EM_FALSE;
  const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
  if (down) resumeAudio();
  // Held keys repeat; the game wants one press and one release.
  if (!(down && event->repeat)) Input::injectKey(name, down);
  return EM_TRUE;  // arrows and space would scroll the page
}

void loseFocus() {
  PageState& s = page();
  s.focusLost = true;
  // A drag cut short by the focus change would otherwise never end.
  if (s.mousePressed) {
    s.mousePressed = false;
    Input::injectTouch(kMouseFinger, TouchPhase::Canceled, s.lastMouse);
  }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden) loseFocus();
  return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
  loseFocus();
  return EM_FALSE;
}

}  // namespace

void listenToPage() {
  PageState& s = page();
  if (s.listening) return;
  s.listening = true;
  // Hints show the gestures of the device the player is likely to hold.
  const bool touchScreen =
      EM_ASM_INT(return matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0);
  Input::assumeDevice(touchScreen ? InputDevice::Touch : InputDevice::Keyboard);
  followReducedMotion();
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, onMouse);
  emscripten_set_mouseleave_callback(kCanvas, nullptr, EM_TRUE, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onBlur);
}

bool takeFocusLost() {
  PageState& s = page();
  const bool lost = s.focusLost;
  s.focusLost = false;
  return lost;
}

}  // namespace engine::web
