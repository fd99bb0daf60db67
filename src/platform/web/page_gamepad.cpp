/*
 * Polls the browser's pads, converts each usable one to a PadSample for Gamepads, and compares
 * this call's set with the last one to find the pads that left.
 */
#include "platform/web/page_gamepad.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <bitset>
#include <cstring>

#include "platform/gamepad.h"

namespace engine::web {

namespace {

constexpr int kMaxPads = 8;

bool isStandard(const EmscriptenGamepadEvent& pad) { return std::strcmp(pad.mapping, "standard") == 0; }

PadSample sampleOf(const EmscriptenGamepadEvent& pad) {
  bool buttons[64] = {};
  // The event's button and axis arrays hold 64 entries, so both counts are clamped to stay inside
  // them.
  const int buttonCount = std::clamp(pad.numButtons, 0, 64);
  for (int i = 0; i < buttonCount; ++i) buttons[i] = pad.digitalButton[i] != 0;
  return padSampleFromStandardLayout(buttons, buttonCount, pad.axis, std::clamp(pad.numAxes, 0, 64));
}

}  // namespace

void sampleGamepads() {
  static std::bitset<kMaxPads> connected;
  std::bitset<kMaxPads> seen;
  if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
    const int count = std::min(emscripten_get_num_gamepads(), kMaxPads);
    for (int i = 0; i < count; ++i) {
      EmscriptenGamepadEvent pad;
      if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS) continue;
      if (!pad.connected || !isStandard(pad)) continue;
      Gamepads::sample(i, sampleOf(pad));
      seen.set(i);
    }
  }
  // With pads 0 and 1 connected before and only 1 seen now, pad 0 is disconnected; a failed sample
  // leaves seen empty and disconnects both.
  for (int i = 0; i < kMaxPads; ++i)
    if (connected.test(i) && !seen.test(i)) Gamepads::disconnect(i);
  connected = seen;
}

}  // namespace engine::web
