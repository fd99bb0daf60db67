// The GL ES renderer in a real window at 540x960:
//   BM_DrawBusyFrame  a made-up busy frame: N jelly cubes in six materials
//                     (two translucent), the road, confetti, a 3D text and
//                     the interface;
//   BM_GameSceneDraw  the game scene ten seconds into level 30, held still:
//                     gathering the frame, drawing it, waiting for the GPU,
//                     presenting (compare with bench_bare_cubes_bench, which
//                     draws the same cubes with nothing else);
//   BM_GameFrame      the same scene running: the autopilot's frame of logic
//                     as well, so one iteration is one frame of the game;
//   BM_GameVsBare     the still game frame and the bare program's frame of it
//                     (bench/bare_cubes.h) in turn, frame after frame, at
//                     levels 1 and 30: their medians and the ratio game / bare,
//                     and the census of the frame's cubes (gathered by the
//                     game, submitted by each, with a visible pixel);
//   BM_GameVsSamePicture  the running game, the bare program that replays the
//                     game's own picture of one frame with the least work
//                     (bench/same_picture.h) and the floor (clear and
//                     present), in turn, frame after frame, at levels 1 and
//                     30: their medians and the ratios, and the pixels in
//                     which the two pictures of that frame differ;
//   BM_PresentLate    the running game presented as it is drawn and presented
//                     late (gles/present_policy.h), in alternate stretches of
//                     frames: the median frame period of each, and how much
//                     later a late frame reaches the screen.
// Needs a display: without one every benchmark is skipped with a message
// (`make bench` runs it under xvfb-run). Software GL (Mesa llvmpipe) under
// Xvfb draws on the CPU, in its own threads: "CPU" below is this thread's
// time only, "Time" the wall clock a frame takes.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "bare_cubes.h"
#include "bench_support.h"
#include "content/content.h"
#include "gl_window.h"
#include "platform/gles/gl.h"
#include "platform/gles/gles_renderer.h"
#include "platform/gles/present_policy.h"
#include "platform/gles/screenshot.h"
#include "platform/window_backend.h"
#include "same_picture.h"

namespace {

using namespace engine;

const Material kMaterials[] = {
    {"Red",    {0.90f, 0.30f, 0.40f, 1.0f}, 24, 0.6f, 0.4f, 0.04f},
    {"Green",  {0.30f, 0.80f, 0.40f, 0.6f}, 24, 0.6f, 0.4f, 0.04f},
    {"Blue",   {0.30f, 0.50f, 0.95f, 1.0f}, 24, 0.6f, 0.4f, 0.04f},
    {"Yellow", {0.95f, 0.80f, 0.30f, 0.7f}, 24, 0.6f, 0.4f, 0.04f},
    {"Violet", {0.80f, 0.40f, 0.90f, 1.0f}, 24, 0.6f, 0.4f, 0.04f},
    {"White",  {1.00f, 1.00f, 1.00f, 1.0f}, 24, 0.6f, 0.4f, 0.04f},
};
const Material kRoad{"Road", {0.35f, 0.35f, 0.42f, 1}, 8, 0, 0, 0};

Mesh makeRoad() {
  Mesh road;
  for (int i = 0; i <= 40; ++i)
    for (int side = 0; side <= 1; ++side) {
      road.vertices.push_back({-0.75f + 1.5f * side, 0, float(i)});
      road.normals.push_back({0, 1, 0});
      road.uv.push_back({float(side), i / 120.0f});
    }
  for (uint32_t i = 0; i < 40; ++i) {
    const uint32_t a = 2 * i;
    road.triangles.insert(road.triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  road.version = 1;
  return road;
}

// Rows of three 5x5 walls every 3 units down the road.
RenderFrame makeFrame(const Mesh& road, int cubes) {
  RenderFrame f;
  f.width = 540, f.height = 960;
  f.cameraPosition = Vec3(0, 1.6f, -2);
  f.view = glm::lookAt(f.cameraPosition, Vec3(0, 0.2f, 8), Vec3(0, 1, 0));
  f.projection = glm::perspective(glm::radians(60.0f), 540.0f / 960, 0.1f, 100.0f);
  f.fogColor = Color{0.55f, 0.75f, 0.9f, 1};
  f.fogStart = 8, f.fogEnd = 32;
  for (const Material& m : kMaterials) f.cubes.push_back(CubeBatch{&m, {}, {}});
  for (int n = 0, row = 0; n < cubes; ++row)
    for (int lane = 0; lane < 3 && n < cubes; ++lane)
      for (int cell = 0; cell < 25 && n < cubes; ++cell, ++n) {
        const Vec3 at(-0.65f + 0.5f * lane + 0.1f * (cell % 5), 0.05f + 0.1f * (cell / 5), 3 + 3.0f * row);
        CubeBatch& batch = f.cubes[(row + lane) % f.cubes.size()];
        batch.models.push_back(glm::scale(glm::translate(Mat4(1), at), Vec3(0.1f)));
        batch.tints.push_back(Color{});
      }
  f.meshes.push_back({&road, &kRoad, Mat4(1), Color{}, findSurfaceLook(jelly::kRoadLook)});
  for (int i = 0; i < 60; ++i)
    f.particles.push_back({Vec3(-0.5f + 0.02f * i, 1.5f, 2), Color{1, 0.5f, 0.2f, 1}, 0.05f, 0.4f * i});
  f.texts3d.push_back({glm::translate(Mat4(1), Vec3(0, 1.2f, 2)), "+1", Color{1, 1, 0, 1}, 0.4f});
  UiDraw score;
  score.kind = UiDraw::Kind::Text;
  score.rect = Rect{20, 860, 500, 80};
  score.text = "Score 1234";
  score.fontSize = 48;
  f.ui.push_back(score);
  UiDraw pause;
  pause.kind = UiDraw::Kind::Image;
  pause.texture = "pause";
  pause.rect = Rect{460, 880, 60, 60};
  f.ui.push_back(pause);
  return f;
}

// The window and the game's renderer in it; on failure the benchmark is
// skipped with the reason and nothing is returned.
std::unique_ptr<engine::RendererBackend> openRenderer(bench::GlWindow& gl, benchmark::State& state) {
  if (!gl.open(state)) return nullptr;
  jelly::registerContent();
  auto renderer = engine::makeGlesRenderer(gl.error);
  if (!renderer) state.SkipWithError(gl.error.c_str());
  return renderer;
}

// Every cube gathered: one by one, and standing in merged groups.
size_t cubeCount(const RenderFrame& frame) {
  size_t n = 0;
  for (const CubeBatch& batch : frame.cubes) n += batch.models.size();
  for (const MergedCubesDraw& draw : frame.mergedCubes) n += static_cast<size_t>(draw.cubes->cubeCount);
  return n;
}

// Gathered cubes (in the frame) against what the renderer submitted.
void reportCubes(benchmark::State& state, const RenderFrame& frame, const RendererBackend& renderer) {
  const DrawStats stats = renderer.lastStats();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["gatheredCubes"] = static_cast<double>(cubeCount(frame));
  state.counters["submittedCubes"] = stats.cubes;
  state.counters["faces"] = stats.faces;
  state.counters["triangles"] = stats.triangles;
  state.counters["figures"] = stats.figures;
  state.counters["mergedUploads"] = stats.mergedUploads;
}

void BM_DrawBusyFrame(benchmark::State& state) {
  bench::GlWindow gl;
  auto renderer = openRenderer(gl, state);
  if (!renderer) return;
  const Mesh road = makeRoad();
  RenderFrame frame = makeFrame(road, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    frame.time += 1.0f / 60;
    renderer->draw(frame);
    gl.present();
  }
  reportCubes(state, frame, *renderer);
  bench::reportFps(state);
}
BENCHMARK(BM_DrawBusyFrame)->Arg(500)->Arg(3000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_GameSceneDraw(benchmark::State& state) {
  bench::GlWindow gl;
  auto renderer = openRenderer(gl, state);
  if (!renderer) return;
  jelly::Autopilot pilot(false);
  bench::startRunAt(pilot, 30);
  RenderFrame frame;
  for (auto _ : state) {
    engine::buildRenderFrame(frame, gl.width, gl.height);
    renderer->draw(frame);
    gl.present();
  }
  reportCubes(state, frame, *renderer);
  state.counters["width"] = gl.width;
  state.counters["height"] = gl.height;
  bench::reportFps(state);
  bench::tearDown();
}
BENCHMARK(BM_GameSceneDraw)->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_GameFrame(benchmark::State& state) {
  bench::GlWindow gl;
  auto renderer = openRenderer(gl, state);
  if (!renderer) return;
  jelly::Autopilot pilot(false);
  bench::startRunAt(pilot, 30);
  RenderFrame frame;
  for (auto _ : state) {
    bench::playFrame(pilot);
    engine::buildRenderFrame(frame, gl.width, gl.height);
    renderer->draw(frame);
    gl.present();
  }
  reportCubes(state, frame, *renderer);
  state.counters["inRun"] = bench::stillInRun() ? 1 : 0;
  bench::reportFps(state);
  bench::tearDown();
}
BENCHMARK(BM_GameFrame)->Iterations(600)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime()
    ->Unit(benchmark::kMillisecond);


double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The game's still frame (gather, draw, wait, present) and the bare
// program's frame of the same cubes, one after the other, so both meet the
// same load on a shared machine. Each period runs from the end of one
// present to the end of the next.
void BM_GameVsBare(benchmark::State& state) {
  bench::GlWindow gl;
  auto renderer = openRenderer(gl, state);
  if (!renderer) return;
  bench::BareCubes bare;
  if (!bare.create(gl.error)) {
    state.SkipWithError(("bare program: " + gl.error).c_str());
    return;
  }
  jelly::Autopilot pilot(false);
  bench::startRunAt(pilot, static_cast<int>(state.range(0)));
  RenderFrame frame;
  // The scene's first gather hands every cube over one by one (no group has
  // stood still yet): the bare program takes them all from it.
  engine::buildRenderFrame(frame, gl.width, gl.height);
  bare.take(frame);
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::vector<double> game, baseline;
  for (auto _ : state) {
    const auto start = Clock::now();
    engine::buildRenderFrame(frame, gl.width, gl.height);
    renderer->draw(frame);
    gl.present();
    const auto between = Clock::now();
    bare.draw(gl.width, gl.height);
    gl.present();
    game.push_back(ms(between - start));
    baseline.push_back(ms(Clock::now() - between));
  }
  const double gameMs = median(game), bareMs = median(baseline);
  state.counters["gameMs"] = gameMs;
  state.counters["bareMs"] = bareMs;
  state.counters["ratio"] = bareMs > 0 ? gameMs / bareMs : 0;
  reportCubes(state, frame, *renderer);
  state.counters["bareCubes"] = bare.count();
  state.counters["visibleCubes"] =
      bare.countVisible(gl.width, gl.height, frame.cameraPosition, frame.fogEnd);
  bench::tearDown();
}
BENCHMARK(BM_GameVsBare)->Arg(1)->Arg(30)->Iterations(300)->Repetitions(3)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Pixels in which two pictures of one size differ by more than `tolerance`
// in a channel.
int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
  int n = 0;
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    for (size_t k = 0; k < 3; ++k)
      if (std::abs(int(a[i + k]) - int(b[i + k])) > tolerance) {
        ++n;
        break;
      }
  return n;
}

// The floor: what a frame costs that draws nothing (clear and present).
void clearOnly(int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0.5f, 0.5f, 0.5f, 1);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Frame periods of programs that take turns in the one window, in stretches
// of kStretch frames each, so that all meet the same load and each runs as it
// would alone (a frame presented late overlaps the next one's work of the
// same program). A period runs from one frame's start to the next's; the
// first kSettle frames of a stretch and its last (which presents what is
// still waiting) are not counted.
class Stretches {
 public:
  static constexpr int kStretch = 30, kSettle = 2;
  explicit Stretches(int programs) : periods_(programs) {}
  // The program whose turn this frame is.
  int turn() const { return (frame_ / kStretch) % static_cast<int>(periods_.size()); }
  bool lastOfStretch() const { return frame_ % kStretch == kStretch - 1; }
  // Called at each frame's start, before turn() is read for it: the period
  // that ends here is the last frame's.
  void frameStarts(std::chrono::steady_clock::time_point now) {
    if (frame_ % kStretch > kSettle)
      periods_[turn()].push_back(std::chrono::duration<double, std::milli>(now - previous_).count());
    previous_ = now;
  }
  void frameEnds() { ++frame_; }
  const std::vector<double>& periods(int program) const { return periods_[program]; }

 private:
  std::vector<std::vector<double>> periods_;
  std::chrono::steady_clock::time_point previous_;
  int frame_ = 0;
};

// The running game (the autopilot's logic, gathering, drawing, presenting as
// the game's window does on this machine: late where gles/present_policy.h
// says it gains), the same picture replayed by a bare program, and the floor,
// in turn, a stretch of frames each. The picture is the game's frame ten
// seconds into the level; the game runs on from there.
void BM_GameVsSamePicture(benchmark::State& state) {
  bench::GlWindow gl;
  auto renderer = openRenderer(gl, state);
  if (!renderer) return;
  bench::SamePicture same;
  if (!same.create(gl.error)) {
    state.SkipWithError(("same-picture program: " + gl.error).c_str());
    return;
  }
  jelly::Autopilot pilot(false);
  bench::startRunAt(pilot, static_cast<int>(state.range(0)));
  RenderFrame frame;
  // Twice: groups standing still since the first gather are drawn merged.
  engine::buildRenderFrame(frame, gl.width, gl.height);
  engine::buildRenderFrame(frame, gl.width, gl.height);
  same.take(frame, *renderer);
  // The two pictures of the taken frame, compared.
  int w = 0, h = 0;
  std::vector<uint8_t> gamePicture, samePicture;
  renderer->draw(frame);
  renderer->readPixels(w, h, gamePicture);
  const DrawStats takenStats = renderer->lastStats();
  same.draw();
  renderer->readPixels(w, h, samePicture);
  gl.present();
  // JR_BENCH_PICTURES=DIR keeps both pictures for a look (game-N.png, same-N.png).
  if (const char* dir = std::getenv("JR_BENCH_PICTURES")) {
    const std::string level = std::to_string(state.range(0));
    std::string error;
    engine::writePng(std::string(dir) + "/game-" + level + ".png", w, h, gamePicture, error);
    engine::writePng(std::string(dir) + "/same-" + level + ".png", w, h, samePicture, error);
  }

  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  enum Program { kGame, kSame, kFloor };
  Stretches stretches(3);
  engine::FramePresenter presenter(engine::presentLateGains(engine::currentPresentMachine()));
  // Where the game's frame goes on this thread: logic, gathering, issuing
  // the draws, and presenting (the swap waits for the rasteriser; late, the
  // last frame's swap before this one is drawn and this one's flush); and
  // the same picture's issuing.
  std::vector<double> logic, gather, issue, finish, sameIssue;
  for (auto _ : state) {
    const auto start = Clock::now();
    stretches.frameStarts(start);
    switch (stretches.turn()) {
      case kGame: {
        bench::playFrame(pilot);
        const auto afterLogic = Clock::now();
        engine::buildRenderFrame(frame, gl.width, gl.height);
        const auto afterGather = Clock::now();
        presenter.beforeDraw(gl.window(), *renderer);
        const auto afterSwap = Clock::now();
        renderer->draw(frame);
        const auto afterIssue = Clock::now();
        presenter.afterDraw(gl.window(), *renderer);
        if (stretches.lastOfStretch()) presenter.finish(gl.window());
        gl.poll();
        logic.push_back(ms(afterLogic - start));
        gather.push_back(ms(afterGather - afterLogic));
        issue.push_back(ms(afterIssue - afterSwap));
        finish.push_back(ms(afterSwap - afterGather) + ms(Clock::now() - afterIssue));
        break;
      }
      case kSame:
        same.draw();
        sameIssue.push_back(ms(Clock::now() - start));
        gl.present();
        break;
      case kFloor:
        clearOnly(gl.width, gl.height);
        gl.present();
        break;
    }
    stretches.frameEnds();
  }
  presenter.finish(gl.window());
  state.counters["logicMs"] = median(logic);
  state.counters["gatherMs"] = median(gather);
  state.counters["issueMs"] = median(issue);
  state.counters["finishMs"] = median(finish);
  state.counters["sameIssueMs"] = median(sameIssue);
  const double gameMs = median(stretches.periods(kGame)), sameMs = median(stretches.periods(kSame)),
               floorMs = median(stretches.periods(kFloor));
  state.counters["gameMs"] = gameMs;
  state.counters["samePictureMs"] = sameMs;
  state.counters["floorMs"] = floorMs;
  state.counters["gameVsSame"] = sameMs > 0 ? gameMs / sameMs : 0;
  state.counters["gameVsFloor"] = floorMs > 0 ? gameMs / floorMs : 0;
  state.counters["sameVsFloor"] = floorMs > 0 ? sameMs / floorMs : 0;
  state.counters["presentLate"] = presenter.late() ? 1 : 0;
  reportCubes(state, frame, *renderer);
  state.counters["takenDrawCalls"] = takenStats.drawCalls;
  state.counters["takenTriangles"] = takenStats.triangles;
  state.counters["takenCubes"] = takenStats.cubes;
  state.counters["takenFigures"] = takenStats.figures;
  state.counters["differingPixels"] = differingPixels(gamePicture, samePicture, 2);
  state.counters["layerTiles"] = same.layerTiles();
  state.counters["inRun"] = bench::stillInRun() ? 1 : 0;
  bench::tearDown();
}
// 900 frames: ten stretches of each program.
BENCHMARK(BM_GameVsSamePicture)->Arg(1)->Arg(30)->Iterations(900)->Repetitions(3)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The running game's frame period presented as drawn (each frame swapped
// when drawn; the swap waits for the rasteriser) and presented late (flushed
// when drawn, swapped just before the next frame is drawn, its opaque scene
// flushed early, as the window does when it presents late), in alternate
// stretches of frames so both meet the same load. addedLatencyMs is how long
// a late frame waits between its flush and its swap: the next frame's logic
// and gathering. presentLateHere says whether the game would present late on
// this machine.
void BM_PresentLate(benchmark::State& state) {
  bench::GlWindow gl;
  auto renderer = openRenderer(gl, state);
  if (!renderer) return;
  jelly::Autopilot pilot(false);
  bench::startRunAt(pilot, static_cast<int>(state.range(0)));
  RenderFrame frame;
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  Stretches stretches(2);
  engine::FramePresenter presenters[2] = {engine::FramePresenter(false), engine::FramePresenter(true)};
  std::vector<double> latency;
  Clock::time_point flushedAt;
  for (auto _ : state) {
    stretches.frameStarts(Clock::now());
    engine::FramePresenter& presenter = presenters[stretches.turn()];
    bench::playFrame(pilot);
    engine::buildRenderFrame(frame, gl.width, gl.height);
    if (presenter.late() && flushedAt != Clock::time_point{}) latency.push_back(ms(Clock::now() - flushedAt));
    presenter.beforeDraw(gl.window(), *renderer);
    renderer->draw(frame);
    presenter.afterDraw(gl.window(), *renderer);
    flushedAt = presenter.late() ? Clock::now() : Clock::time_point{};
    if (stretches.lastOfStretch()) {
      presenter.finish(gl.window());
      flushedAt = Clock::time_point{};
    }
    gl.poll();
    stretches.frameEnds();
  }
  for (auto& presenter : presenters) presenter.finish(gl.window());
  const double onTime = median(stretches.periods(0)), lateMs = median(stretches.periods(1));
  state.counters["drawnMs"] = onTime;
  state.counters["lateMs"] = lateMs;
  state.counters["lateVsDrawn"] = onTime > 0 ? lateMs / onTime : 0;
  state.counters["addedLatencyMs"] = median(latency);
  state.counters["presentLateHere"] = engine::presentLateGains(engine::currentPresentMachine()) ? 1 : 0;
  bench::tearDown();
}
BENCHMARK(BM_PresentLate)->Arg(1)->Arg(30)->Iterations(600)->Repetitions(3)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// What the game scene's frame time is made of: the same still frame with
// parts left out. The argument picks the parts drawn (see kParts).
const char* const kParts[] = {
    "everything", "no interface", "no interface, 3D texts", "no interface, 3D texts, particles",
    "cubes only", "interface only", "interface panels and icons only", "nothing (clear and present)",
};

void keepParts(RenderFrame& frame, int parts) {
  if (parts >= 5) {
    frame.cubes.clear();
    frame.mergedCubes.clear();
    frame.meshes.clear();
    frame.particles.clear();
    frame.texts3d.clear();
    if (parts == 6) std::erase_if(frame.ui, [](const UiDraw& u) { return u.kind == UiDraw::Kind::Text; });
    if (parts == 7) frame.ui.clear();
    return;
  }
  if (parts >= 1) frame.ui.clear();
  if (parts >= 2) frame.texts3d.clear();
  if (parts >= 3) frame.particles.clear();
  if (parts >= 4) frame.meshes.clear();
}

void BM_GameSceneParts(benchmark::State& state) {
  bench::GlWindow gl;
  auto renderer = openRenderer(gl, state);
  if (!renderer) return;
  jelly::Autopilot pilot(false);
  bench::startRunAt(pilot, 30);
  RenderFrame frame;
  // Twice: groups standing still since the first gather are drawn merged.
  engine::buildRenderFrame(frame, gl.width, gl.height);
  engine::buildRenderFrame(frame, gl.width, gl.height);
  const int parts = static_cast<int>(state.range(0));
  keepParts(frame, parts);
  for (auto _ : state) {
    renderer->draw(frame);
    gl.present();
  }
  state.SetLabel(kParts[parts]);
  state.counters["drawCalls"] = renderer->lastDrawCalls();
  bench::reportFps(state);
  bench::tearDown();
}
BENCHMARK(BM_GameSceneParts)->DenseRange(0, 7)->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
