// Whether presenting a frame late gains on this machine. Software GL
// (llvmpipe) rasterises a frame in threads of its own, and a swap waits for
// them; presented late (frame N swapped just before frame N+1 is drawn, and
// flushed after it is drawn), those threads rasterise frame N while the
// game's thread runs frame N+1's logic and gathering. That gains where the
// game's thread does not fight the rasteriser's threads for the cores: with
// a core to spare beside them, or with so many cores that each thread's
// share of a frame is small. With few cores and a thread on each the two
// fight and the frame gets slower. A GPU overlaps with the CPU on its own.
// Presenting late shows each frame later by the next frame's logic and
// gathering (input is still read at the start of every frame). Where frames
// are presented late the renderer also hands each frame's opaque scene over
// as soon as it is drawn (RendererBackend::flushOpaqueEarly), so that those
// threads rasterise it while the translucent rest is issued.
#pragma once

#include <string_view>

namespace engine {

class RendererBackend;
class WindowBackend;

struct PresentMachine {
  std::string_view glRenderer;      // GL_RENDERER
  int usableCores = 1;              // the cores this process may run on
  int rasteriserThreads = 0;        // LP_NUM_THREADS if set, else 0 (the driver's default)
};

// True when the renderer is llvmpipe and either more cores are usable than
// its threads plus one, or there are at least kManyCores of them (its
// default is one thread per core).
bool presentLateGains(const PresentMachine& machine);

// The running game presented late against presented as drawn, llvmpipe with
// a thread per core, 540x960 (frame period late / as drawn, levels 1 and 30):
// 2 cores 1.18 / 1.35, 3 cores 1.06 / 1.09, 4 cores 1.03 / 1.04, 6 cores
// 1.00 / 1.00, 8 cores 0.99 / 1.01, 10 cores 0.92 / 0.96, 12 cores
// 0.87 / 0.92, 15 cores 0.88 / 0.88.
inline constexpr int kManyCores = 10;

// Ends each frame as the policy says: swapped as soon as it is drawn, or
// (late) flushed when drawn and swapped just before the next one is drawn.
class FramePresenter {
 public:
  explicit FramePresenter(bool late) : late_(late) {}
  bool late() const { return late_; }
  // Before a frame is drawn: the frame still waiting goes on the screen,
  // and the renderer is told whether to hand its opaque scene over early
  // (it does where frames are presented late).
  void beforeDraw(WindowBackend& window, RendererBackend& renderer);
  // After it is drawn: on the screen now, or flushed to wait for the next.
  void afterDraw(WindowBackend& window, RendererBackend& renderer);
  // At the end: the frame still waiting, if any, goes on the screen.
  void finish(WindowBackend& window);

 private:
  bool late_;
  bool pending_ = false;
};

// This process's machine: the renderer named by the current GL context.
PresentMachine currentPresentMachine();

}  // namespace engine
