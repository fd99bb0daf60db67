// The engine's input with many touch phases waiting, as a long input script
// or a flood of events leaves them: the cost of one frame's input should not
// grow with the number waiting. Each iteration is one frame that hands on one
// phase; the range is how many phases of one finger wait (taps: began and
// ended alternate, so nothing merges).
#include <benchmark/benchmark.h>

#include "platform/input.h"

namespace {

void BM_FrameWithPhasesWaiting(benchmark::State& state) {
  const long waiting = state.range(0);
  engine::Input::reset();
  auto refill = [&] {
    for (long i = engine::Input::waitingTouchPhases(); i < waiting; ++i)
      engine::Input::injectTouch(0, i % 2 ? engine::TouchPhase::Ended : engine::TouchPhase::Began, {1, 1});
  };
  refill();
  long frames = 0;
  for (auto _ : state) {
    engine::Input::beginFrame();
    benchmark::DoNotOptimize(engine::Input::touchCount());
    // Keep the queue at its size without timing the refill.
    if (++frames % 256 == 0) {
      state.PauseTiming();
      refill();
      state.ResumeTiming();
    }
  }
  engine::Input::reset();
}
BENCHMARK(BM_FrameWithPhasesWaiting)->Arg(0)->Arg(1000)->Arg(160000)->Arg(700000);

}  // namespace

BENCHMARK_MAIN();
