// The bare WebGL2 page that web/measure.mjs sets beside the game's page
// (`make web-bare`; not part of the page that is shipped). It plays the real
// game scene as the game's page does in `--autoplay endless` (the autopilot,
// the game's logic and gathering), but draws each frame as a straightforward
// renderer would, bench/bare_cubes.h: every gathered cube in the view, all
// faces, one instanced draw with a one-light shader, nothing else. The canvas
// is the page's CSS size times the device pixel ratio, with the game's
// context attributes, so the two pages differ in their renderers only.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "bare_cubes.h"
#include "bench_support.h"
#include "game_data/scene_names.h"
#include "platform/render_frame.h"

namespace {

constexpr const char* kCanvas = "#canvas";

struct BarePage {
  bench::BareCubes cubes;
  jelly::Autopilot pilot{/*endless=*/true};
  engine::RenderFrame frame;
};

BarePage* page = nullptr;

void fitCanvas(int& width, int& height) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  int now = 0, nowHeight = 0;
  emscripten_get_canvas_element_size(kCanvas, &now, &nowHeight);
  if (now != width || nowHeight != height) emscripten_set_canvas_element_size(kCanvas, width, height);
  engine::Screen::setSize(width, height);
  engine::Screen::setDensity(static_cast<float>(ratio));
}

void frame() {
  int width = 0, height = 0;
  fitCanvas(width, height);
  bench::playFrame(page->pilot);
  engine::buildRenderFrame(page->frame, width, height);
  page->cubes.take(page->frame);
  page->cubes.draw(width, height);
}

}  // namespace

// The cubes the last frame drew, for the measuring script.
extern "C" EMSCRIPTEN_KEEPALIVE int bare_cubes_drawn() { return page ? page->cubes.count() : 0; }

int main() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_TRUE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    std::puts("bare page: no WebGL2 context");
    return 1;
  }
  emscripten_webgl_make_context_current(context);
  bench::prepareGame(1);
  engine::SceneManager::loadNow(jelly::kMenuScene);
  engine::Engine::frame(bench::kStep);
  page = new BarePage;
  std::string error;
  if (!page->cubes.create(error)) {
    std::printf("bare page: %s\n", error.c_str());
    return 1;
  }
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
