// The page follows the visitor's `prefers-reduced-motion` setting live: the
// engine's Motion is set from the media query at start and whenever it
// changes (the system setting flipped while the game runs).
#pragma once

namespace engine::web {

// Registers the media query's listener (once).
void followReducedMotion();

}  // namespace engine::web
