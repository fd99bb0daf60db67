// The track over an hour of endless riding: every frame the jelly moves on
// along the centre line, reports its distance, and the track manager recycles
// what lies behind and lays what comes within reach. Reports the time per
// frame and the segments the track holds at the end (bounded, however long
// the ride).
#include <benchmark/benchmark.h>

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
  for (auto _ : state) {
    distance += kSpeed * kStep;
    rideTo(track, player, static_cast<float>(distance));
    engine::Engine::frame(kStep);
  }
  state.counters["segments"] = static_cast<double>(track.track.size());
  state.counters["laid"] = static_cast<double>(track.furthestDistance / track.currentArc->totalDistance);
  state.counters["distance"] = distance;
  engine::Engine::reset();
  engine::SceneManager::clearRegistry();
}
BENCHMARK(BM_EndlessRideFrame)->Iterations(kFramesPerHour)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
