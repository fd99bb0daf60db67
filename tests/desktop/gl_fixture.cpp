/*
 * Opens one window and one GL ES renderer for a whole suite, and supplies the frames, projections
 * and pixel reads its tests check drawings with. If the display, window or renderer cannot be had,
 * the renderer stays null and each test's setup skips or fails with the stored reason. A test can
 * build a frame, draw it with render, and look in the returned pixels at the place project gives.
 * Both count rows from the bottom, so their coordinates agree.
 */
#include "gl_fixture.h"

#include <cmath>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "content/content.h"
#include "content/prebuilt_atlas.h"
#include "platform/prebuilt_atlas.h"
#include "virtual_display.h"

namespace desktop_test {

using namespace engine;

std::unique_ptr<WindowBackend> GlTest::window_;
std::unique_ptr<RendererBackend> GlTest::renderer_;
std::string GlTest::problem_;

void GlTest::SetUpTestSuite() {
  problem_.clear();
  if (!displayAvailable(problem_)) return;
  window_ = makeGlfwWindow();
  if (!window_->open(kWidth, kHeight, kWindowTitle, problem_)) {
    window_.reset();
    return;
  }
  // The game's icons and its font's glyphs, as the program opens them.
  jelly::registerContent();
  usePrebuiltAtlas(jelly::prebuiltInterfaceAtlas());
  renderer_ = makeGlesRenderer(problem_);
  if (!renderer_) window_.reset();
}

void GlTest::TearDownTestSuite() {
  // The renderer is released while the window that carries its GL context still exists.
  renderer_.reset();
  window_.reset();
}

void GlTest::SetUp() {
  if (!renderer_) SKIP_OR_FAIL_WITHOUT_WINDOW("no GL ES window: " + problem_);
}

Pixels GlTest::render(const RenderFrame& frame) {
  // Nothing swaps the buffers between drawing and reading, so the pixels are those of this frame.
  renderer_->draw(frame);
  Pixels p;
  EXPECT_TRUE(renderer_->readPixels(p.width, p.height, p.rgba));
  window_->pollEvents();
  return p;
}

Rgba Pixels::at(int x, int y) const {
  // A point outside the picture is a mistake of the test: any colour it
  // stood for would make every check on it pass or fail alike.
  if (x < 0 || y < 0 || x >= width || y >= height) {
    ADD_FAILURE() << "pixel " << x << "," << y << " lies outside the " << width << "x" << height << " picture";
    return {-1, -1, -1, -1};
  }
  // Four bytes a pixel: in a picture 540 wide, pixel (2, 1) starts at (540 + 2) * 4 = 2168.
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

int Pixels::countDiffering(int x0, int y0, int x1, int y1, Rgba bg, int tolerance) const {
  int count = 0;
  // The rectangle is clamped to the picture, so at() is not asked for a point outside it; an empty
  // rectangle counts 0. Alpha is not compared.
  for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
      const Rgba c = at(x, y);
      if (std::abs(c.r - bg.r) > tolerance || std::abs(c.g - bg.g) > tolerance ||
          std::abs(c.b - bg.b) > tolerance)
        ++count;
    }
  return count;
}

RenderFrame cameraFrame() {
  RenderFrame f;
  f.width = kWidth, f.height = kHeight;
  f.cameraPosition = Vec3(0, 1, -4);
  f.view = glm::lookAt(f.cameraPosition, Vec3(0, 0.5f, 5), Vec3(0, 1, 0));
  f.projection = glm::perspective(glm::radians(60.0f), float(kWidth) / kHeight, 0.1f, 100.0f);
  f.fogColor = Color{0.1f, 0.2f, 0.4f, 1};
  f.fogStart = 10, f.fogEnd = 40;
  return f;
}

Color fogOf(const RenderFrame& frame) { return frame.fogColor; }

Rgba toRgba(Color c) {
  // Rounds to the nearest byte, so 0.5 becomes 128. Nothing is clamped, and the colour's own alpha
  // is replaced by 255.
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

glm::ivec2 project(const RenderFrame& frame, Vec3 world) {
  const Vec4 clip = frame.projection * frame.view * Vec4(world, 1);
  // The division needs a point off the camera's plane, where w is 0. A point at the middle of the
  // view lands on (270, 480).
  const Vec3 ndc = Vec3(clip) / clip.w;
  return {static_cast<int>((ndc.x * 0.5f + 0.5f) * frame.width),
          static_cast<int>((ndc.y * 0.5f + 0.5f) * frame.height)};
}

Mat4 cubeAt(Vec3 centre, float size) {
  // The scale acts first and the move second, so the centre is not scaled.
  return glm::scale(glm::translate(Mat4(1.0f), centre), Vec3(size));
}

}  // namespace desktop_test
