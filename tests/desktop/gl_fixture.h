// A real 540x960 window with the GL ES renderer, shared by a test suite, and
// helpers to build frames and read pixels back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gles/gles_renderer.h"
#include "platform/render_frame.h"
#include "platform/window_backend.h"

namespace desktop_test {

inline constexpr int kWidth = 540, kHeight = 960;
inline constexpr char kWindowTitle[] = "jellyrun desktop test";

struct Rgba {
  int r, g, b, a;
};

// The frame as read back, bottom row first.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // The pixel at x, y; one outside the picture fails the test.
  Rgba at(int x, int y) const;
  // Pixels inside [x0, x1) x [y0, y1) that differ from `background` by more
  // than `tolerance` in some channel.
  int countDiffering(int x0, int y0, int x1, int y1, Rgba background, int tolerance = 24) const;
};

class GlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // Draws the frame and reads it back.
  static Pixels render(const engine::RenderFrame& frame);
  static engine::RendererBackend& renderer() { return *renderer_; }
  static engine::WindowBackend& window() { return *window_; }

 private:
  static std::unique_ptr<engine::WindowBackend> window_;
  static std::unique_ptr<engine::RendererBackend> renderer_;
  static std::string problem_;
};

// A portrait frame whose camera stands at (0, 1, -4) and looks along +z at
// (0, 0.5, 5), with a dark blue fog from 10 to 40.
engine::RenderFrame cameraFrame();
engine::Color fogOf(const engine::RenderFrame& frame);
Rgba toRgba(engine::Color c);
// The framebuffer pixel where a world point is drawn.
glm::ivec2 project(const engine::RenderFrame& frame, engine::Vec3 world);
engine::Mat4 cubeAt(engine::Vec3 centre, float size);

}  // namespace desktop_test
