// The track over an hour of endless riding.
//   BM_EndlessRideFrame  the track alone: every frame the jelly's object moves
//                        on along the centre line, reports its distance, and
//                        the track manager recycles what lies behind and lays
//                        what comes within reach;
//   BM_EndlessHourInGame the whole game scene in the endless mode, played by
//                        the autopilot for an hour of frames (a crash returns
//                        to the menu, which starts the next endless run).
// Both report the segments the track holds at the end and at most during the
// ride: bounded, however long the ride.
#include <algorithm>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene_manager.h"
#include "screens/game_manager.h"
#include "track/track_manager.h"
#include "track/vector_extensions.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr float kSpeed = 10 * 20 * engine::kDegToRad;     // 10 degrees a second on radius 20
constexpr int kFramesPerHour = 60 * 60 * 60;

engine::GameObject buildTrackScene() {
  engine::GameObject player;
  engine::SceneManager::Register("TrackBench", 0, [&player] {
    engine::GameObject arc = engine::CreateTemplate("Arc");
    arc.AddComponent<jelly::ArcSegment>();
    arc.AddComponent<engine::MeshRenderer>();
    player = engine::CreateObject("Player");
    engine::CreateObject("TrackManager").AddComponent<jelly::TrackManager>().arcPrefab = arc;
    engine::CreateObject("GameManager").AddComponent<jelly::GameManager>();
  });
  engine::SceneManager::loadNow("TrackBench");
  engine::Engine::frame(kStep);  // the run starts: the first stretch is laid
  return player;
}

// Puts the jelly's object on the centre line at track distance `distance`.
void rideTo(jelly::TrackManager& track, engine::GameObject player, float distance) {
  while (distance > track.currentArc->distanceOffset + track.currentArc->totalDistance) track.IncrementArc();
  const jelly::ArcSegment& arc = *track.currentArc;
  const float t = arc.startAngle + (distance - arc.distanceOffset) / arc.totalDistance * arc.angle;
  player.transform().setPosition(jelly::VectorExtensions::getFlat(arc.ArcToWorld({t, arc.radius})));
  jelly::GameManager::instance->UpdateScore(distance);
}

void BM_EndlessRideFrame(benchmark::State& state) {
  engine::Engine::reset();
  engine::Random::seed(1);
  const engine::GameObject player = buildTrackScene();
  jelly::TrackManager& track = *jelly::TrackManager::instance;
  // Accumulated in double: an hour of float steps would drift.
  double distance = 0;
  size_t peakSegments = 0;
  for (auto _ : state) {
    distance += kSpeed * kStep;
    rideTo(track, player, static_cast<float>(distance));
    engine::Engine::frame(kStep);
    peakSegments = std::max(peakSegments, track.track.size());
  }
  state.counters["segments"] = static_cast<double>(track.track.size());
  state.counters["peakSegments"] = static_cast<double>(peakSegments);
  state.counters["laid"] = static_cast<double>(track.furthestDistance / track.currentArc->totalDistance);
  state.counters["distance"] = distance;
  engine::Engine::reset();
  engine::SceneManager::clearRegistry();
}
BENCHMARK(BM_EndlessRideFrame)->Iterations(kFramesPerHour)->Unit(benchmark::kMicrosecond);

void BM_EndlessHourInGame(benchmark::State& state) {
  size_t peakSegments = 0, segments = 0, peakObjects = 0;
  long runs = 0;
  for (auto _ : state) {
    bench::prepareGame(1);
    jelly::SavedKeys::setInfiniteLevel(jelly::SavedKeys::kEndlessMode);
    jelly::Autopilot pilot(true);
    bench::loadGameScene();
    for (int i = 1; i < kFramesPerHour; ++i) {
      bench::playFrame(pilot);
      if (const auto* track = jelly::TrackManager::instance.get()) {
        segments = track->track.size();
        peakSegments = std::max(peakSegments, segments);
      }
      peakObjects = std::max(peakObjects, engine::liveObjectCount());
    }
    runs = static_cast<long>(std::count(engine::SceneManager::loadHistory().begin(),
                                        engine::SceneManager::loadHistory().end(), jelly::kGameScene));
  }
  state.counters["segments"] = static_cast<double>(segments);
  state.counters["peakSegments"] = static_cast<double>(peakSegments);
  state.counters["peakObjects"] = static_cast<double>(peakObjects);
  state.counters["runs"] = static_cast<double>(runs);
  state.counters["perFrame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFramesPerHour,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bench::tearDown();
}
BENCHMARK(BM_EndlessHourInGame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
