#include "input.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {

namespace {
struct Event {
  bool isKey;
  int finger;
  TouchPhase phase;
  Vec2 position;
  std::string key;
  bool down;
};

struct InputState {
  std::vector<Event> queued;
  std::vector<Touch> frameTouches;      // every touch of the frame
  std::vector<Touch> visibleTouches;    // those no control consumed
  std::map<int, Vec2> held;             // fingers down, with their last position
  std::set<int> consumed;
  std::set<std::string, std::less<>> keysUp, keysDown;
  int width = 540, height = 960;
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
}  // namespace

int Input::touchCount() { return static_cast<int>(state().visibleTouches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = state().visibleTouches;
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[index];
}

bool Input::GetKeyUp(std::string_view key) { return state().keysUp.count(key) > 0; }
bool Input::GetKeyDown(std::string_view key) { return state().keysDown.count(key) > 0; }

void Input::injectTouch(int fingerId, TouchPhase phase, Vec2 position) {
  state().queued.push_back({false, fingerId, phase, position, {}, false});
}

void Input::injectKey(std::string_view key, bool down) {
  state().queued.push_back({true, 0, TouchPhase::Began, {}, std::string(key), down});
}

void Input::beginFrame() {
  InputState& s = state();
  // Fingers that ended last frame are no longer consumed.
  for (const Touch& t : s.frameTouches)
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) s.consumed.erase(t.fingerId);
  s.frameTouches.clear();
  s.keysUp.clear();
  s.keysDown.clear();

  std::set<int> reported;
  // One phase per finger and frame: a swipe whose events all arrive within a
  // long frame would otherwise show only its first phase and be lost. The
  // rest waits for the following frames, in order.
  std::vector<Event> later;
  for (const Event& e : s.queued) {
    if (e.isKey) {
      (e.down ? s.keysDown : s.keysUp).insert(e.key);
      continue;
    }
    if (reported.count(e.finger)) {
      later.push_back(e);
      continue;
    }
    s.frameTouches.push_back({e.finger, e.position, e.phase});
    reported.insert(e.finger);
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
      s.held.erase(e.finger);
    else
      s.held[e.finger] = e.position;
  }
  s.queued = std::move(later);
  // A finger that is down and did not move this frame is reported as stationary.
  for (const auto& [finger, position] : s.held)
    if (!reported.count(finger)) s.frameTouches.push_back({finger, position, TouchPhase::Stationary});
  refreshVisible();
}

void Input::consumeFinger(int fingerId) {
  state().consumed.insert(fingerId);
  refreshVisible();
}

const std::vector<Touch>& Input::rawTouches() { return state().frameTouches; }

void Input::reset() {
  InputState& s = state();
  const int w = s.width, h = s.height;
  s = InputState{};
  s.width = w;
  s.height = h;
}

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
void Screen::setSize(int width, int height) {
  state().width = std::max(1, width);
  state().height = std::max(1, height);
}

}  // namespace engine
