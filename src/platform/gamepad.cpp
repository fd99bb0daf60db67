/*
 * Turns each pad's sampled state into named key events. The backend's sample goes to the reader
 * kept for that pad number, which works out the ten keys, compares them with those it held and
 * passes the changes on to Input. The readers outlive the frame, since both that comparison and
 * the stick's hysteresis need the previous state.
 */
#include "gamepad.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "input.h"

namespace engine {

namespace {

// The stick's direction with hysteresis: a held direction lasts while the
// stick still leans that way past the release share; otherwise (back near the
// centre, or flicked to another side) a direction needs the press share and
// the axis that leads.
PadDirections stickDirection(const PadSample& s, PadDirections held) {
  // How far the stick leans along the held direction: with right held, 0.4 keeps it, while from
  // rest 0.4 stays below the press share and gives nothing.
  const float along = static_cast<float>(held.x) * s.stickX + static_cast<float>(held.y) * s.stickY;
  if ((held.x != 0 || held.y != 0) && along >= kStickRelease) return held;
  const float ax = std::fabs(s.stickX), ay = std::fabs(s.stickY);
  if (std::max(ax, ay) < kStickPress) return {};
  if (ax >= ay) return {s.stickX > 0 ? 1 : -1, 0};
  return {0, s.stickY > 0 ? 1 : -1};
}

std::map<int, PadReader>& readers() {
  static std::map<int, PadReader> r;
  return r;
}

void injectAsKey(std::string_view name, bool down) { Input::injectKey(name, down); }

}  // namespace

PadReader::Keys PadReader::keysOf(const PadSample& s) {
  stick_ = stickDirection(s, stick_);
  using B = PadButton;
  // The order must match kKeyNames, because read() pairs states and names by index.
  return {s.pressed(B::South),
          s.pressed(B::East),
          s.pressed(B::West),
          s.pressed(B::North),
          s.pressed(B::Back),
          s.pressed(B::Start),
          s.pressed(B::DpadUp) || stick_.y > 0,
          s.pressed(B::DpadDown) || stick_.y < 0,
          s.pressed(B::DpadLeft) || stick_.x < 0,
          s.pressed(B::DpadRight) || stick_.x > 0};
}

PadSample padSampleFromStandardLayout(const bool* buttons, int buttonCount, const double* axes, int axisCount) {
  struct Place {
    PadButton button;
    int index;
  };
  static constexpr Place kStandard[] = {
      {PadButton::South, 0},    {PadButton::East, 1},      {PadButton::West, 2},
      {PadButton::North, 3},    {PadButton::Back, 8},      {PadButton::Start, 9},
      {PadButton::DpadUp, 12},  {PadButton::DpadDown, 13}, {PadButton::DpadLeft, 14},
      {PadButton::DpadRight, 15},
  };
  PadSample s;
  for (const Place& p : kStandard) s.set(p.button, p.index < buttonCount && buttons[p.index]);
  // The index is tested before the array is read, and a NaN or infinite axis counts as centred.
  auto axis = [&](int i) { return i < axisCount && std::isfinite(axes[i]) ? static_cast<float>(axes[i]) : 0.0f; };
  s.stickX = axis(0);
  s.stickY = -axis(1);
  return s;
}

void Gamepads::sample(int pad, const PadSample& state) { readers()[pad].read(state, injectAsKey); }

void Gamepads::disconnect(int pad) {
  auto it = readers().find(pad);
  if (it == readers().end()) return;
  // Releases go out before the reader is erased, as it alone knows which keys are down.
  it->second.release(injectAsKey);
  readers().erase(it);
}

void Gamepads::reset() { readers().clear(); }

}  // namespace engine
