// What every pass of one frame shares: the camera, the fog and the light.
#pragma once

#include <array>

#include "gl_objects.h"
#include "platform/maths.h"
#include "platform/render_frame.h"

namespace engine {

struct FrameContext {
  Mat4 viewProjection{1.0f};
  Vec3 cameraPosition{0, 0, 0};
  Vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
  Vec3 fogColor{0, 0, 0};
  Vec2 fogRange{10, 40};
  Vec3 lightDirection{0, 1, 0};
  float ambient = 0.45f;
  float time = 0;
  std::array<Vec4, 6> frustum{};   // planes, inside where dot(plane, (p, 1)) >= 0

  static FrameContext from(const RenderFrame& frame);
  // True when a sphere reaches into the view and not wholly beyond the fog's
  // end (where everything is drawn in the clear colour, so drawing nothing
  // gives the same pixels).
  bool visible(Vec3 centre, float radius) const;
};

// The fog and light uniforms of a lit program, located once.
class LitUniforms {
 public:
  void locate(const gl::Program& program);
  void apply(const FrameContext& context) const;

 private:
  GLint camera_ = -1, fogColor_ = -1, fogRange_ = -1, light_ = -1, ambient_ = -1;
};

// The material uniforms of the cube fragment shader (body colour, gloss, rim,
// wobble), located once: the instanced and the merged cube passes share them.
class CubeSkinUniforms {
 public:
  void locate(const gl::Program& program);
  // `wobble` is the material's wobble in the units the program's vertex
  // stage takes (a cube's own size for instances, the scene's for merged cubes).
  // Values the program holds already are not sent again: in the browser
  // every GL call is a crossing into JavaScript and the GPU process.
  void apply(const Material& material, float wobble);

 private:
  GLint color_ = -1, specular_ = -1, shininess_ = -1, rim_ = -1, wobble_ = -1;
  std::array<float, 8> sent_{};   // colour, specular, shininess, rim, wobble
  bool anySent_ = false;
};

// The material of a batch that names none.
const Material& plainWhite();

}  // namespace engine
