// A page may be hidden (another tab, the phone's home screen, the screen
// turned off) or unloaded (closed, reloaded, left) at any moment, and a
// hidden page gets no frames: a phone may end it there without another
// word. The game hears both as the background (Engine::applicationPause),
// while the page still runs its code.
#pragma once

namespace engine::web {

// Listens to the page's visibility and to its pagehide and pageshow events.
void followPageLifecycle();

}  // namespace engine::web
