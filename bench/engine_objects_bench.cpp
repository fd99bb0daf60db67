// The engine's object table under load: making, copying and destroying
// cubes in batches of 10,000. A cube is what every figure is built from: a
// root carrying the cube's scale and one child carrying its renderer, two
// scene objects. Times are reported per scene object (half a cube).
//
// Memory is counted two ways, both per scene object:
//   tableBytes  the object's slot in the engine's table, sizeof(World::Slot)
//               (the name's inline string buffer included; a name longer
//               than the string's inline capacity adds its own heap block,
//               which the names used here never need);
//   heapBytes   bytes the engine asks the heap for while making a batch,
//               counted by this program's operator new (requested sizes,
//               the allocator's own rounding and headers not included),
//               measured with the table already grown, as in a running game
//               whose pools reuse slots;
//   firstBatchBytes  the heap growth of the very first batch, which also
//               pays for growing the table itself (vector doubling slack).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene_manager.h"
#include "platform/world.h"

// --- counting operator new ------------------------------------------------------
// Each block carries its size in a header, so deletes can subtract it.
namespace {
std::atomic<long long> gLiveBytes{0};
std::atomic<long long> gAllocatedBytes{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* countedAlloc(std::size_t size) {
  auto* raw = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!raw) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(raw) = size;
  gLiveBytes += static_cast<long long>(size);
  gAllocatedBytes += static_cast<long long>(size);
  return raw + kHeader;
}

void countedFree(void* p) {
  if (!p) return;
  auto* raw = static_cast<unsigned char*>(p) - kHeader;
  gLiveBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(raw));
  std::free(raw);
}
}  // namespace

void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }

namespace {

using engine::GameObject;

constexpr int kBatch = 10000;       // cubes per batch
constexpr int kObjectsPerCube = 2;  // root and renderer child

void openEmptyScene() {
  engine::Engine::reset();
  engine::SceneManager::clearRegistry();
  engine::SceneManager::Register("Objects", 0, [] {});
  engine::SceneManager::loadNow("Objects");
}

// The cube as the game's templates make it.
GameObject makeCube(bool asTemplate) {
  GameObject root = asTemplate ? engine::CreateTemplate("cube") : engine::CreateObject("cube");
  root.transform().setLocalScale(engine::Vec3(0.1f));
  GameObject body = engine::CreateObject("body");
  body.AddComponent<engine::MeshRenderer>();
  body.transform().SetParent(root.transform(), false);
  return root;
}

void destroyAll(std::vector<GameObject>& cubes) {
  for (GameObject c : cubes) engine::Destroy(c);
  engine::World::get().flushDestroyed();
  cubes.clear();
}

void reportPerObject(benchmark::State& state) {
  state.counters["perObject"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBatch * kObjectsPerCube,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Memory per object, by the methods described at the top (first, so that
// its first batch meets an empty table).
void BM_CubeMemory(benchmark::State& state) {
  openEmptyScene();
  const GameObject original = makeCube(true);
  std::vector<GameObject> cubes;
  cubes.reserve(kBatch);
  const long long beforeFirst = gLiveBytes;
  for (int i = 0; i < kBatch; ++i) cubes.push_back(engine::Instantiate(original));
  const double firstBatch = static_cast<double>(gLiveBytes - beforeFirst);
  destroyAll(cubes);
  double steady = 0;
  for (auto _ : state) {
    const long long before = gLiveBytes;
    for (int i = 0; i < kBatch; ++i) cubes.push_back(engine::Instantiate(original));
    steady = static_cast<double>(gLiveBytes - before);
    state.PauseTiming();
    destroyAll(cubes);
    state.ResumeTiming();
  }
  constexpr double objects = double(kBatch) * kObjectsPerCube;
  const double table = sizeof(engine::World::Slot);
  state.counters["tableBytes"] = table;
  state.counters["nameBytes"] = sizeof(std::string);
  state.counters["beyondName"] = table - sizeof(std::string) + steady / objects;
  state.counters["heapBytes"] = steady / objects;
  state.counters["bytesPerObject"] = table + steady / objects;
  state.counters["firstBatchBytes"] = firstBatch / objects;
  engine::Engine::reset();
}
BENCHMARK(BM_CubeMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_CreateCubes(benchmark::State& state) {
  openEmptyScene();
  std::vector<GameObject> cubes;
  cubes.reserve(kBatch);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) cubes.push_back(makeCube(false));
    state.PauseTiming();
    destroyAll(cubes);
    state.ResumeTiming();
  }
  reportPerObject(state);
  engine::Engine::reset();
}
BENCHMARK(BM_CreateCubes)->Unit(benchmark::kMillisecond);

void BM_CopyCubes(benchmark::State& state) {
  openEmptyScene();
  const GameObject original = makeCube(true);
  std::vector<GameObject> cubes;
  cubes.reserve(kBatch);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) cubes.push_back(engine::Instantiate(original));
    state.PauseTiming();
    destroyAll(cubes);
    state.ResumeTiming();
  }
  reportPerObject(state);
  engine::Engine::reset();
}
BENCHMARK(BM_CopyCubes)->Unit(benchmark::kMillisecond);

void BM_DestroyCubes(benchmark::State& state) {
  openEmptyScene();
  const GameObject original = makeCube(true);
  std::vector<GameObject> cubes;
  cubes.reserve(kBatch);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kBatch; ++i) cubes.push_back(engine::Instantiate(original));
    state.ResumeTiming();
    destroyAll(cubes);
  }
  reportPerObject(state);
  engine::Engine::reset();
}
BENCHMARK(BM_DestroyCubes)->Unit(benchmark::kMillisecond);


}  // namespace

BENCHMARK_MAIN();
