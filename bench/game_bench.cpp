// The game's logic, headless: building the game scene, one frame of a run,
// gathering a frame's drawing, laying and filling arcs, and a whole minute
// of play with the autopilot. Every figure is the real game scene at level 30
// unless the benchmark's argument says otherwise.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "obstacles/obstacle_creator.h"
#include "platform/object.h"
#include "platform/render_frame.h"
#include "screens/game_manager.h"
#include "track/track_manager.h"

namespace {

constexpr int kLevel = 30;

void countScene(benchmark::State& state) {
  state.counters["objects"] = static_cast<double>(engine::liveObjectCount());
  state.counters["inRun"] = bench::stillInRun() ? 1 : 0;
}

// The whole game scene: its objects, the templates, the five pools with every
// figure built, and its first frame (components start, first stretch laid).
void BM_BuildGameScene(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    bench::prepareGame(kLevel);
    state.ResumeTiming();
    bench::loadGameScene();
  }
  countScene(state);
  bench::tearDown();
}
BENCHMARK(BM_BuildGameScene)->Unit(benchmark::kMillisecond);

// One frame of the run, ten seconds in: the autopilot steers, the jelly
// moves, rows and items are judged, the track is recycled and laid.
void BM_RunFrame(benchmark::State& state) {
  jelly::Autopilot pilot(false);
  bench::startRunAt(pilot, kLevel);
  for (auto _ : state) bench::playFrame(pilot);
  countScene(state);
  bench::tearDown();
}
// 1200 frames (20 s of play) a repetition keep the measurement inside the level.
BENCHMARK(BM_RunFrame)->Iterations(1200)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The CPU side of one frame's drawing: gathering the scene into a RenderFrame.
void BM_BuildRenderFrame(benchmark::State& state) {
  jelly::Autopilot pilot(false);
  bench::startRunAt(pilot, kLevel);
  engine::RenderFrame frame;
  for (auto _ : state) {
    engine::buildRenderFrame(frame, bench::kWidth, bench::kHeight);
    benchmark::DoNotOptimize(frame.cubes.data());
  }
  size_t cubes = 0;
  for (const auto& batch : frame.cubes) cubes += batch.models.size();
  state.counters["gatheredCubes"] = static_cast<double>(cubes);
  state.counters["batches"] = static_cast<double>(frame.cubes.size());
  state.counters["uiDraws"] = static_cast<double>(frame.ui.size());
  countScene(state);
  bench::tearDown();
}
BENCHMARK(BM_BuildRenderFrame)->Unit(benchmark::kMicrosecond);

// Laying N arcs at the end of the track in one go, each filled by the
// obstacle creator (a row of walls with its borders, and items), in the
// scene ten seconds into the run. Reported per arc; the argument range
// shows how the cost grows with the segments and items already laid.
void BM_LayArcs(benchmark::State& state) {
  const int arcs = static_cast<int>(state.range(0));
  jelly::Autopilot pilot(false);
  size_t itemsQueued = 0, rowsQueued = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::startRunAt(pilot, kLevel, 60);
    jelly::TrackManager& track = *jelly::TrackManager::instance;
    state.ResumeTiming();
    for (int i = 0; i < arcs; ++i) track.AddArc();
    state.PauseTiming();
    itemsQueued = jelly::ObstacleCreator::instance->items.size();
    rowsQueued = jelly::ObstacleCreator::instance->obstacles.size();
    state.ResumeTiming();
  }
  state.counters["perArc"] = benchmark::Counter(static_cast<double>(state.iterations()) * arcs,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["segments"] = static_cast<double>(jelly::TrackManager::instance->track.size());
  state.counters["rowsQueued"] = static_cast<double>(rowsQueued);
  state.counters["itemsQueued"] = static_cast<double>(itemsQueued);
  bench::tearDown();
}
BENCHMARK(BM_LayArcs)->RangeMultiplier(4)->Range(1, 64)->Iterations(20)->Unit(benchmark::kMicrosecond);

// One frame of the run with N extra arcs laid ahead (more segments for the
// track manager to walk, more rows and items queued and live in the scene).
void BM_RunFrameWithArcsAhead(benchmark::State& state) {
  jelly::Autopilot pilot(false);
  bench::startRunAt(pilot, kLevel, 60);
  for (int i = 0; i < state.range(0); ++i) jelly::TrackManager::instance->AddArc();
  for (auto _ : state) bench::playFrame(pilot);
  state.counters["segments"] = static_cast<double>(jelly::TrackManager::instance->track.size());
  countScene(state);
  bench::tearDown();
}
BENCHMARK(BM_RunFrameWithArcsAhead)->RangeMultiplier(4)->Range(1, 64)->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// A minute of play, 3600 frames at 60 fps with the autopilot, from loading
// the game scene at the argument's level (scene loads at level ends included).
void BM_MinuteOfPlay(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    bench::prepareGame(level);
    jelly::Autopilot pilot(false);
    state.ResumeTiming();
    bench::loadGameScene();
    for (int i = 1; i < 3600; ++i) bench::playFrame(pilot);
  }
  state.counters["scenesLoaded"] = static_cast<double>(engine::SceneManager::loadHistory().size());
  state.counters["levelAfter"] = jelly::SavedKeys::level();
  bench::tearDown();
}
BENCHMARK(BM_MinuteOfPlay)->Arg(1)->Arg(kLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
