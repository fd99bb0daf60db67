// GLFW's gamepad state as the engine's pad sample: which of GLFW's buttons is
// which, and its stick turned upright. (A virtual gamepad needs /dev/uinput,
// which a test cannot count on; the state GLFW hands over is what matters.)
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

#include "platform/glfw/glfw_gamepad.h"

namespace {

using engine::PadButton;

TEST(GlfwGamepadTest, EachGlfwButtonBecomesItsStandardButton) {
  struct Case {
    int glfwButton;
    PadButton button;
  };
  const Case cases[] = {
      {GLFW_GAMEPAD_BUTTON_A, PadButton::South},          {GLFW_GAMEPAD_BUTTON_B, PadButton::East},
      {GLFW_GAMEPAD_BUTTON_X, PadButton::West},           {GLFW_GAMEPAD_BUTTON_Y, PadButton::North},
      {GLFW_GAMEPAD_BUTTON_BACK, PadButton::Back},        {GLFW_GAMEPAD_BUTTON_START, PadButton::Start},
      {GLFW_GAMEPAD_BUTTON_DPAD_UP, PadButton::DpadUp},   {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, PadButton::DpadDown},
      {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, PadButton::DpadLeft}, {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
  };
  const float centred[6] = {0, 0, 0, 0, -1, -1};
  for (const Case& c : cases) {
    unsigned char buttons[15] = {};
    buttons[c.glfwButton] = GLFW_PRESS;
    const engine::PadSample s = engine::padSampleFromGlfw(buttons, centred);
    for (std::size_t b = 0; b < engine::kPadButtonCount; ++b)
      EXPECT_EQ(s.buttons[b], b == static_cast<std::size_t>(c.button))
          << "GLFW button " << c.glfwButton << ", engine button " << b;
  }
}

TEST(GlfwGamepadTest, TheLeftStickIsReadWithYUpwards) {
  const unsigned char none[15] = {};
  float axes[6] = {};
  axes[GLFW_GAMEPAD_AXIS_LEFT_X] = -0.5f;
  axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -0.9f;  // GLFW: pushed away from the player
  axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = 1;     // the right stick steers nothing
  const engine::PadSample s = engine::padSampleFromGlfw(none, axes);
  EXPECT_FLOAT_EQ(s.stickX, -0.5f);
  EXPECT_FLOAT_EQ(s.stickY, 0.9f);
}

}  // namespace
