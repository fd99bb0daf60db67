// The interface atlas as the renderer opens: drawn then (the icons and the
// font's glyphs as signed distances) against opening the copy the build
// drew (platform/gles/interface_atlas.h). No GL: the texture upload is apart.
#include <benchmark/benchmark.h>

#include "content/icons.h"
#include "content/prebuilt_atlas.h"
#include "platform/gles/interface_atlas.h"

namespace {

using engine::InterfaceAtlas;

void BM_DrawInterfaceAtlas(benchmark::State& state) {
  jelly::registerIcons();
  const engine::FontChoice fonts = engine::FontChoice::fromEnvironment();
  for (auto _ : state) {
    InterfaceAtlas atlas;
    std::string error;
    if (!engine::drawInterfaceAtlas(fonts, atlas, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(atlas.atlas.pixels().data());
  }
}
BENCHMARK(BM_DrawInterfaceAtlas)->Unit(benchmark::kMillisecond);

// Reads the font file to compare it with the build's, then unpacks.
void BM_OpenPrebuiltAtlas(benchmark::State& state) {
  jelly::registerIcons();
  const engine::FontChoice fonts = engine::FontChoice::fromEnvironment();
  bool prebuilt = true;
  for (auto _ : state) {
    InterfaceAtlas atlas;
    std::string error;
    if (!engine::openInterfaceAtlas(jelly::prebuiltInterfaceAtlas(), fonts, atlas, error))
      state.SkipWithError(error.c_str());
    prebuilt = prebuilt && atlas.origin == InterfaceAtlas::Origin::Prebuilt;
    benchmark::DoNotOptimize(atlas.atlas.pixels().data());
  }
  state.counters["prebuilt"] = prebuilt;
  state.counters["bytes"] = static_cast<double>(jelly::prebuiltInterfaceAtlas().size());
}
BENCHMARK(BM_OpenPrebuiltAtlas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
