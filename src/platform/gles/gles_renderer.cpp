#include "gles_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "cube_pass.h"
#include "frame_context.h"
#include "gl.h"
#include "icons.h"
#include "interface_atlas.h"
#include "mesh_pass.h"
#include "particle_pass.h"
#include "platform/log.h"
#include "platform/prebuilt_atlas.h"
#include "platform/startup_marks.h"
#include "quad_batch.h"
#include "quad_pass.h"
#include "scene_target.h"
#include "sky_pass.h"
#include "text.h"

namespace engine {

namespace {

class GlesRenderer final : public RendererBackend {
 public:
  bool create(std::string& error) {
    if (!cubes_.create(error) || !meshes_.create(error) || !sky_.create(error) ||
        !particles_.create(error) || !quads_.create(error) || !sceneTarget_.create(error))
      return false;
    markStartup("shaders built");
    InterfaceAtlas ui;
    if (!openInterfaceAtlas(prebuiltAtlas(), FontChoice::fromEnvironment(), ui, error)) return false;
    if (!ui.font.loaded())
      Log::error("text", ui.fontProblem);
    else if (ui.origin == InterfaceAtlas::Origin::Prebuilt)
      Log::info("text", "font " + ui.font.path() + " (its glyphs made with the program)");
    else
      Log::info("text", "font " + ui.font.path());
    markStartup("atlas built");
    quads_.uploadAtlas(ui.atlas);
    font_ = std::move(ui.font);
    icons_ = std::move(ui.icons);
    if (const GLenum code = glGetError(); code != GL_NO_ERROR) {
      error = "GL error " + std::to_string(code) + " while setting up the renderer";
      return false;
    }
    return true;
  }

  void draw(const RenderFrame& frame) override {
    drawCalls_ = 0;
    width_ = frame.width, height_ = frame.height;
    if (width_ <= 0 || height_ <= 0) return;
    const FrameContext context = FrameContext::from(frame);
    // A scene drawn at fewer pixels goes into a target of its own first.
    const int sceneWidth = scaledSide(width_, frame.sceneScale);
    const int sceneHeight = scaledSide(height_, frame.sceneScale);
    const bool scaled = sceneWidth != width_ || sceneHeight != height_;
    if (scaled)
      sceneTarget_.bind(sceneWidth, sceneHeight);
    else
      sceneTarget_.release();
    beginFrame(frame, sceneWidth, sceneHeight);
    cubes_.prepare(frame, context);
    stats_ = cubes_.stats();
    drawCalls_ += cubes_.drawOpaque(context);
    drawCalls_ += meshes_.draw(frame.meshes, context);
    drawCalls_ += sky_.draw(frame, context);
    // Software GL rasterises only what it was handed: the opaque scene (the
    // road and the sky cover the screen) goes to its threads now, while this
    // thread shades and bins the translucent cubes. With few cores the split
    // costs more than it overlaps (its tiles are stored and loaded again).
    if (flushOpaqueEarly_) glFlush();

    glEnable(GL_BLEND);
    drawCalls_ += particles_.draw(frame.particles, context);
    glDepthMask(GL_FALSE);
    drawCalls_ += cubes_.drawTranslucent(context);
    stats_.mergedUploads = cubes_.mergedUploads();
    if (scaled) {
      sceneTarget_.present(width_, height_);
      ++drawCalls_;
      glEnable(GL_BLEND);
    }
    drawOverlays(frame, context);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  void flush() override { glFlush(); }
  void flushOpaqueEarly(bool on) override { flushOpaqueEarly_ = on; }

  int lastDrawCalls() const override { return drawCalls_; }
  DrawStats lastStats() const override {
    DrawStats s = stats_;
    s.drawCalls = drawCalls_;
    return s;
  }

  bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override {
    if (width_ <= 0 || height_ <= 0) return false;
    width = width_, height = height_;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
  }

 private:
  void beginFrame(const RenderFrame& frame, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(frame.fogColor.r, frame.fogColor.g, frame.fogColor.b, 1);
    glDepthMask(GL_TRUE);
    // The stencil is cleared with the depth although nothing uses it: the
    // two share one buffer, and clearing the depth alone makes software GL
    // keep every pixel's stencil bits (a masked write, several times slower
    // than filling the buffer).
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Faces are wound counter-clockwise seen from outside. A view that
    // mirrors (the game's does: its world is left-handed) turns that
    // clockwise on screen, and culling by CCW would keep the far faces.
    const bool mirrored = glm::determinant(glm::mat3(frame.view)) < 0;
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    glDisable(GL_BLEND);
    // Straight alpha for colour; the framebuffer's alpha stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  }

  // 3D texts float over the scene (never hidden inside the jelly), then the
  // interface in pixels with the origin at the bottom left.
  void drawOverlays(const RenderFrame& frame, const FrameContext& context) {
    overlay_.clear();
    builder_.addTexts3d(frame.texts3d, context.cameraRight, context.cameraUp, overlay_);
    const size_t worldQuads = overlay_.quadCount();
    builder_.addUi(frame.ui, overlay_);
    if (overlay_.quadCount() == 0) return;
    quads_.upload(overlay_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    drawCalls_ += quads_.draw(0, worldQuads, context.viewProjection);
    const Mat4 pixels = glm::ortho(0.0f, static_cast<float>(frame.width), 0.0f,
                                   static_cast<float>(frame.height), -1.0f, 1.0f);
    drawCalls_ += quads_.draw(worldQuads, overlay_.quadCount() - worldQuads, pixels);
  }

  CubePass cubes_;
  MeshPass meshes_;
  SkyPass sky_;
  ParticlePass particles_;
  QuadPass quads_;
  Font font_;
  IconSet icons_;
  OverlayBuilder builder_{font_, icons_};
  QuadBatch overlay_;
  SceneTarget sceneTarget_;
  int drawCalls_ = 0;
  bool flushOpaqueEarly_ = false;
  DrawStats stats_;
  int width_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<RendererBackend> makeGlesRenderer(std::string& error) {
  auto renderer = std::make_unique<GlesRenderer>();
  if (!renderer->create(error)) return nullptr;
  return renderer;
}

}  // namespace engine
