// The page's gamepads through the browser's Gamepad API (sampled each frame:
// browsers send no events for a pad's buttons). Only pads that report the
// "standard" mapping are read; others would put the buttons anywhere.
#pragma once

namespace engine::web {

// Samples every connected standard pad and hands it to the engine; pads that
// went away since the last call are released. Once a frame.
void sampleGamepads();

}  // namespace engine::web
