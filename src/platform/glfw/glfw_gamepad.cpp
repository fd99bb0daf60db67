/*
 * Walks GLFW's joystick slots, converting each readable gamepad into an engine sample and
 * remembering which slots gave one, so that a slot which stops answering is disconnected once.
 */
#include "glfw_gamepad.h"

#include <GLFW/glfw3.h>

#include <bitset>

namespace engine {

PadSample padSampleFromGlfw(const unsigned char (&buttons)[15], const float (&axes)[6]) {
  PadSample s;
  auto take = [&](PadButton b, int glfwButton) { s.set(b, buttons[glfwButton] == GLFW_PRESS); };
  take(PadButton::South, GLFW_GAMEPAD_BUTTON_A);
  take(PadButton::East, GLFW_GAMEPAD_BUTTON_B);
  take(PadButton::West, GLFW_GAMEPAD_BUTTON_X);
  take(PadButton::North, GLFW_GAMEPAD_BUTTON_Y);
  take(PadButton::Back, GLFW_GAMEPAD_BUTTON_BACK);
  take(PadButton::Start, GLFW_GAMEPAD_BUTTON_START);
  take(PadButton::DpadUp, GLFW_GAMEPAD_BUTTON_DPAD_UP);
  take(PadButton::DpadDown, GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
  take(PadButton::DpadLeft, GLFW_GAMEPAD_BUTTON_DPAD_LEFT);
  take(PadButton::DpadRight, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT);
  s.stickX = axes[GLFW_GAMEPAD_AXIS_LEFT_X];
  // Pushed fully up, the stick reads -1 in GLFW and becomes +1 here.
  s.stickY = -axes[GLFW_GAMEPAD_AXIS_LEFT_Y];
  return s;
}

void sampleGlfwGamepads() {
  // Kept between calls; slot ids run from 0 to GLFW_JOYSTICK_LAST, hence the + 1.
  static std::bitset<GLFW_JOYSTICK_LAST + 1> connected;
  for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
    GLFWgamepadstate state;
    // The state starts uninitialised, so it is used only when the query succeeds.
    if (glfwJoystickIsGamepad(jid) && glfwGetGamepadState(jid, &state)) {
      Gamepads::sample(jid, padSampleFromGlfw(state.buttons, state.axes));
      connected.set(jid);
    } else if (connected.test(jid)) {
      Gamepads::disconnect(jid);
      // Without this the disconnect would repeat every call.
      connected.reset(jid);
    }
  }
}

}  // namespace engine
