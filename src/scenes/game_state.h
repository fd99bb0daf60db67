// The game's class-wide state, the values that outlive a scene load (the
// crashed-run flag, the confetti flag, the music and sound settings, the
// pause, the tap-to-play fade, the level table and its colour cycle).
#pragma once

namespace jelly {

// Puts every such value back to what a fresh start of the program finds.
// The program calls it once at start-up; tests and benchmarks before each case.
void resetGameState();

}  // namespace jelly
