// The page's input as the game reads it: every changed touch on the canvas
// with its own finger id, the mouse as one more finger, the steering keys by
// name, and the page losing focus. GLFW's mouse emulation is not used: it
// reports touches as a mouse at a stale place.
#pragma once

namespace engine::web {

// Registers the html5 callbacks (once).
void listenToPage();
// True once after the page was hidden or lost focus (the game pauses).
bool takeFocusLost();

}  // namespace engine::web
