// The player's wish for less motion on screen, as their system states it:
// `prefers-reduced-motion: reduce` in the browser (followed live), the
// environment variable JELLYRUN_REDUCED_MOTION=1 on the desktop. Effects that
// only decorate (a camera shake, a spring, a burst, confetti) ask it and
// calm down; what the game plays never depends on it.
#pragma once

namespace engine {

class Motion {
 public:
  // Until a backend says otherwise: JELLYRUN_REDUCED_MOTION is set to "1".
  static bool reduced();
  // Backends (the page's media query), and tests.
  static void setReduced(bool reduced);
  // Forgets what was set: the environment decides again.
  static void reset();
};

}  // namespace engine
