// Scripted input for headless and end-to-end runs. One event a line:
//
//   FRAME touch began|moved|ended X Y     (finger 0, screen pixels, y up)
//   FRAME key up|down NAME
//   FRAME density D                       (screen pixels per density-independent pixel)
//   FRAME pad press|release BUTTON        (a gamepad: south east west north back start,
//                                          or the d-pad's up down left right)
//   FRAME pad stick X Y                   (the gamepad's left stick, -1 to 1, y up)
//
// The scripted gamepad goes through the engine's gamepad reading (dead zone,
// one press per push) as a real one does.
// FRAME is the frame number (from 0) in which the event arrives. Blank lines
// and comments (from '#' to the end of the line) are allowed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gamepad.h"
#include "platform/input.h"
#include "platform/maths.h"

namespace jelly {

struct ScriptEvent {
  enum class Kind { Touch, Key, Density, PadButton, PadStick };
  long frame = 0;
  Kind kind = Kind::Touch;
  engine::TouchPhase phase = engine::TouchPhase::Began;  // touches
  engine::Vec2 pos{0, 0};                                // touches
  bool keyDown = false;                                  // keys
  std::string key;                                       // keys
  float density = 1;                                     // density changes
  engine::PadButton padButton = engine::PadButton::South;  // pad buttons (keyDown: pressed)
  engine::Vec2 stick{0, 0};                              // the pad's stick
};

// The pixel densities a script may set: real screens lie well inside.
inline constexpr float kMaxScriptDensity = 16;

inline constexpr std::size_t kMaxInputLineLength = 4096;
inline constexpr std::size_t kMaxInputFileBytes = 16u << 20;

// Parses a whole script; events come out ordered by frame (file order within
// a frame). On a bad line: false, no events, and "input line N: ..." in error.
bool parseInputScript(std::string_view text, std::vector<ScriptEvent>& events, std::string& error);
bool loadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

// Feeds a script to the engine's input, frame by frame.
class InputScriptPlayer {
 public:
  InputScriptPlayer() = default;
  explicit InputScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

  // Injects every event due by `frame` that has not been fed yet.
  void feed(long frame);
  bool finished() const { return next_ >= events_.size(); }

 private:
  void feedPad(const ScriptEvent& e);

  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  engine::PadSample pad_;
};

}  // namespace jelly
