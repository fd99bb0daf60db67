// The desktop's gamepads through GLFW's gamepad API, which maps every known
// pad (GLFW's built-in mapping database) to one standard layout.
#pragma once

#include "platform/gamepad.h"

namespace engine {

// One GLFW gamepad state (GLFW_GAMEPAD_BUTTON_* and GLFW_GAMEPAD_AXIS_*
// order) as the engine's sample. GLFW's stick y runs downwards.
PadSample padSampleFromGlfw(const unsigned char (&buttons)[15], const float (&axes)[6]);

// Samples every connected gamepad and hands it to the engine; pads that went
// away since the last call are released. Once a frame, after polling events.
void sampleGlfwGamepads();

}  // namespace engine
