// Whether presenting a frame late gains on this machine. Software GL
// (llvmpipe) rasterises a frame in threads of its own, and a swap waits for
// them; presented late (frame N swapped just before frame N+1 is drawn, and
// flushed after it is drawn), those threads rasterise frame N while the
// game's thread runs frame N+1's logic and gathering. That gains only with
// cores to spare beside the rasteriser's threads and the game's own; with
// none, the two fight over the cores and the frame gets slower. A GPU
// overlaps with the CPU on its own. Presenting late shows each frame later
// by the next frame's logic and gathering (input is still read at the start
// of every frame).
#pragma once

#include <string_view>

namespace engine {

struct PresentMachine {
  std::string_view glRenderer;      // GL_RENDERER
  int usableCores = 1;              // the cores this process may run on
  int rasteriserThreads = 0;        // LP_NUM_THREADS if set, else 0 (the driver's default)
};

// True when the renderer is llvmpipe and more cores are usable than its
// threads plus one (its default is one thread per core: never then).
bool presentLateGains(const PresentMachine& machine);

// This process's machine: the renderer named by the current GL context.
PresentMachine currentPresentMachine();

}  // namespace engine
