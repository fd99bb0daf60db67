// Gamepads, read as keys.
//
// A backend samples every connected pad once a frame, in the standard layout
// (the south, east, west and north face buttons, back, start, the d-pad and
// the left stick), and hands each sample to `Gamepads::sample`. The engine
// turns what changed into key events, so a pad steers through the same path
// as the keyboard and a swipe:
//
//   pad_south pad_east pad_west pad_north pad_back pad_start   face and menu buttons
//   pad_left pad_right pad_up pad_down                         d-pad or left stick
//
// A direction is pressed by the d-pad or by the stick pushed past the dead
// zone along its leading axis, and gives one press per push: the stick must
// come back near the centre before the same or another direction presses
// again, so a stick held over gives one lane change, like one swipe.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

enum class PadButton : int {
  South, East, West, North, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
inline constexpr std::size_t kPadButtonCount = static_cast<std::size_t>(PadButton::Count);

// One pad as sampled in one frame. The stick's axes run from -1 to 1, x to
// the right and y upwards.
struct PadSample {
  std::array<bool, kPadButtonCount> buttons{};
  float stickX = 0;
  float stickY = 0;

  bool pressed(PadButton b) const { return buttons[static_cast<std::size_t>(b)]; }
  void set(PadButton b, bool down) { buttons[static_cast<std::size_t>(b)] = down; }
};

// The stick presses a direction beyond this share of its reach and lets it go
// below the release share; between the two it keeps what it had, so a thumb
// resting near the edge does not flicker.
inline constexpr float kStickPress = 0.5f;
inline constexpr float kStickRelease = 0.3f;

// Where a sample's directions point, after the dead zone: -1, 0 or 1 each.
struct PadDirections {
  int x = 0;
  int y = 0;
};

// A pad in the W3C "standard" gamepad layout, as browsers report it: buttons
// 0-3 south, east, west, north, 8 back, 9 start, 12-15 the d-pad up, down,
// left, right; axes 0 and 1 the left stick with y downwards. Missing buttons
// and axes read as released and centred.
PadSample padSampleFromStandardLayout(const bool* buttons, int buttonCount, const double* axes, int axisCount);

// Turns a pad's samples into presses and releases. Pure: it keeps only the
// previous frame's state, and the tests drive it directly.
class PadReader {
 public:
  // `emit(name, down)` is called for every key that changed since the last sample.
  template <typename Emit>
  void read(const PadSample& sample, Emit&& emit) {
    const Keys now = keysOf(sample);
    for (std::size_t i = 0; i < kKeyCount; ++i)
      if (now[i] != held_[i]) emit(kKeyNames[i], now[i]);
    held_ = now;
  }
  // A pad that went away lets go of everything it held.
  template <typename Emit>
  void release(Emit&& emit) { read(PadSample{}, emit); stick_ = {}; }

  static constexpr std::size_t kKeyCount = 10;
  static constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
      "pad_south", "pad_east", "pad_west", "pad_north", "pad_back", "pad_start",
      "pad_up", "pad_down", "pad_left", "pad_right"};

 private:
  using Keys = std::array<bool, kKeyCount>;
  Keys keysOf(const PadSample& sample);
  Keys held_{};
  PadDirections stick_{};  // the direction the stick holds, until it returns
};

class Gamepads {
 public:
  // Backends, once a frame for each connected pad (`pad` from 0).
  static void sample(int pad, const PadSample& state);
  // Backends, when a pad is disconnected: what it held is released.
  static void disconnect(int pad);
  static void reset();
};

}  // namespace engine
