#include "input.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "gamepad.h"

namespace engine {

namespace {

struct WaitingPhase {
  TouchPhase phase;
  Vec2 position;
  unsigned long arrival;  // order of arrival over all fingers
};

struct KeyEvent {
  std::string key;
  bool down;
};

struct InputState {
  // Phases not yet handed to a frame, per finger, oldest first. A finger
  // appears here only while it has phases waiting.
  std::map<int, std::deque<WaitingPhase>> waiting;
  std::size_t waitingCount = 0;
  unsigned long arrivals = 0;
  std::vector<KeyEvent> keys;
  std::vector<Touch> frameTouches;      // every touch of the frame
  std::vector<Touch> visibleTouches;    // those no control consumed
  std::map<int, Vec2> held;             // fingers down, with their last position
  std::set<int> consumed;
  std::set<std::string, std::less<>> keysUp, keysDown;
  int width = 540, height = 960;
  float density = 1;
  float sceneScale = 1;
  InputDevice device = InputDevice::Touch;
};

InputState& state() {
  static InputState s;
  return s;
}

void refreshVisible() {
  InputState& s = state();
  s.visibleTouches.clear();
  for (const Touch& t : s.frameTouches)
    if (!s.consumed.count(t.fingerId)) s.visibleTouches.push_back(t);
}

bool isPadKey(std::string_view key) { return key.substr(0, 4) == "pad_"; }

bool ends(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// The oldest waiting phase of every finger that has one, in arrival order.
void takeOnePhasePerFinger(InputState& s, std::set<int>& reported) {
  struct Taken {
    unsigned long arrival;
    Touch touch;
  };
  std::vector<Taken> taken;
  for (auto it = s.waiting.begin(); it != s.waiting.end();) {
    std::deque<WaitingPhase>& queue = it->second;
    const WaitingPhase next = queue.front();
    queue.pop_front();
    --s.waitingCount;
    taken.push_back({next.arrival, {it->first, next.position, next.phase}});
    it = queue.empty() ? s.waiting.erase(it) : std::next(it);
  }
  std::sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) { return a.arrival < b.arrival; });
  for (const Taken& t : taken) {
    s.frameTouches.push_back(t.touch);
    reported.insert(t.touch.fingerId);
    if (ends(t.touch.phase))
      s.held.erase(t.touch.fingerId);
    else
      s.held[t.touch.fingerId] = t.touch.position;
  }
}

}  // namespace

int Input::touchCount() { return static_cast<int>(state().visibleTouches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = state().visibleTouches;
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[index];
}

bool Input::GetKeyUp(std::string_view key) { return state().keysUp.count(key) > 0; }
bool Input::GetKeyDown(std::string_view key) { return state().keysDown.count(key) > 0; }
InputDevice Input::lastDevice() { return state().device; }
void Input::assumeDevice(InputDevice device) { state().device = device; }

void Input::injectTouch(int fingerId, TouchPhase phase, Vec2 position) {
  InputState& s = state();
  std::deque<WaitingPhase>& queue = s.waiting[fingerId];
  // Only where the finger is now matters for a move that has not been read yet.
  if (phase == TouchPhase::Moved && !queue.empty() && queue.back().phase == TouchPhase::Moved) {
    queue.back().position = position;
    return;
  }
  queue.push_back({phase, position, s.arrivals++});
  ++s.waitingCount;
}

void Input::injectKey(std::string_view key, bool down) { state().keys.push_back({std::string(key), down}); }

void Input::beginFrame() {
  InputState& s = state();
  // Fingers that ended last frame are no longer consumed.
  for (const Touch& t : s.frameTouches)
    if (ends(t.phase)) s.consumed.erase(t.fingerId);
  s.frameTouches.clear();
  s.keysUp.clear();
  s.keysDown.clear();

  for (const KeyEvent& k : s.keys) {
    (k.down ? s.keysDown : s.keysUp).insert(k.key);
    if (k.down) s.device = isPadKey(k.key) ? InputDevice::Gamepad : InputDevice::Keyboard;
  }
  s.keys.clear();

  std::set<int> reported;
  takeOnePhasePerFinger(s, reported);
  for (const Touch& t : s.frameTouches)
    if (t.phase == TouchPhase::Began) s.device = InputDevice::Touch;
  // A finger that is down and did not move this frame is reported as stationary.
  for (const auto& [finger, position] : s.held)
    if (!reported.count(finger)) s.frameTouches.push_back({finger, position, TouchPhase::Stationary});
  refreshVisible();
}

void Input::consumeKeyDown(std::string_view key) {
  auto& down = state().keysDown;
  if (auto it = down.find(key); it != down.end()) down.erase(it);
}

void Input::consumeFinger(int fingerId) {
  state().consumed.insert(fingerId);
  refreshVisible();
}

const std::vector<Touch>& Input::rawTouches() { return state().frameTouches; }

std::size_t Input::waitingTouchPhases() { return state().waitingCount; }

void Input::reset() {
  InputState& s = state();
  // The screen belongs to the backend and outlives the engine's resets.
  const int w = s.width, h = s.height;
  const float density = s.density, sceneScale = s.sceneScale;
  const InputDevice device = s.device;
  s = InputState{};
  s.device = device;
  Gamepads::reset();
  s.width = w;
  s.height = h;
  s.density = density;
  s.sceneScale = sceneScale;
}

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
void Screen::setSize(int width, int height) {
  state().width = std::max(1, width);
  state().height = std::max(1, height);
}

float Screen::density() { return state().density; }
void Screen::setDensity(float pixelsPerDp) {
  state().density = std::isfinite(pixelsPerDp) && pixelsPerDp > 0 ? pixelsPerDp : 1.0f;
}

float Screen::sceneScale() { return state().sceneScale; }
void Screen::setSceneScale(float scale) { state().sceneScale = scale > 0 && scale <= 1 ? scale : 1.0f; }

}  // namespace engine
