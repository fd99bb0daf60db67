// The yardstick for the renderer on its own: what a straightforward renderer
// draws of the game scene ten seconds into a level (bench/bare_cubes.h), in
// the same window and context. BM_GameVsBare in bench_render_bench runs this
// and the game's frame side by side in one run; this program times the bare
// frame alone.
#include <string>

#include <benchmark/benchmark.h>

#include "bare_cubes.h"
#include "bench_support.h"
#include "gl_window.h"

namespace {

void BM_BareInstancedCubes(benchmark::State& state) {
  bench::GlWindow gl;
  if (!gl.open(state)) return;
  jelly::Autopilot pilot(false);
  bench::startRunAt(pilot, static_cast<int>(state.range(0)));
  engine::RenderFrame frame;
  // The first gather: every cube one by one, none merged yet.
  engine::buildRenderFrame(frame, gl.width, gl.height);
  bench::tearDown();

  bench::BareCubes bare;
  std::string error;
  if (!bare.create(error)) {
    state.SkipWithError(("shader: " + error).c_str());
    return;
  }
  bare.take(frame);
  for (auto _ : state) {
    bare.draw(gl.width, gl.height);
    gl.present();
  }
  state.counters["drawCalls"] = 1;
  state.counters["submittedCubes"] = bare.count();
  state.counters["faces"] = 6 * bare.count();
  state.counters["triangles"] = 12 * bare.count();
  bench::reportFps(state);
}
BENCHMARK(BM_BareInstancedCubes)->Arg(1)->Arg(30)->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
