/*
 * Turns a RenderFrame into the camera, fog and light values the passes share, tests spheres
 * against that view, and sends lighting and material values to GL as uniforms. Each locate() needs
 * a linked program and comes before its apply(). Since apply() writes to whichever program is
 * current, the located one must be in use by then.
 */
#include "frame_context.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

FrameContext FrameContext::from(const RenderFrame& frame) {
  FrameContext c;
  c.viewProjection = frame.projection * frame.view;
  c.cameraPosition = frame.cameraPosition;
  // The view matrix's rows are the camera's axes in world space.
  c.cameraRight = Vec3(frame.view[0][0], frame.view[1][0], frame.view[2][0]);
  c.cameraUp = Vec3(frame.view[0][1], frame.view[1][1], frame.view[2][1]);
  c.fogColor = Vec3(frame.fogColor.r, frame.fogColor.g, frame.fogColor.b);
  c.fogRange = Vec2(frame.fogStart, frame.fogEnd);
  // From above, a little to the side and behind a camera looking along +z.
  c.lightDirection = glm::normalize(Vec3(0.35f, 1.0f, -0.45f));
  c.time = frame.time;
  const Mat4& m = c.viewProjection;
  // GLM indexes column first, so a row is gathered across the four columns.
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // A point is in view while x, y and z lie between -w and w in clip space. With x = dot(row0, p)
  // and w = dot(row3, p), x >= -w becomes dot(row3 + row0, p) >= 0.
  c.frustum = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (Vec4& plane : c.frustum) {
    // Scaling by the normal's length makes a plane's value a world distance, which visible()
    // compares with the radius.
    const float length = glm::length(Vec3(plane));
    if (length > 0) plane /= length;
  }
  return c;
}

bool FrameContext::visible(Vec3 centre, float radius) const {
  const Vec3 away = centre - cameraPosition;
  // Comparing squares spares a root: fog ending at 40 and radius 2 reject centres beyond 42.
  const float reach = fogRange.y + radius;
  if (glm::dot(away, away) > reach * reach) return false;
  for (const Vec4& plane : frustum)
    if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return false;
  return true;
}

void LitUniforms::locate(const gl::Program& program) {
  camera_ = program.uniform("uCameraPosition");
  fogColor_ = program.uniform("uFogColor");
  fogRange_ = program.uniform("uFogRange");
  light_ = program.uniform("uLightDirection");
  ambient_ = program.uniform("uAmbient");
}

void CubeSkinUniforms::locate(const gl::Program& program) {
  color_ = program.uniform("uColor");
  specular_ = program.uniform("uSpecular");
  shininess_ = program.uniform("uShininess");
  rim_ = program.uniform("uRim");
  wobble_ = program.uniform("uWobble");
}

void CubeSkinUniforms::apply(const Material& m, float wobble) {
  const std::array<float, 8> values = {m.color.r, m.color.g, m.color.b, m.color.a,
                                       m.specular, m.shininess, m.rim, wobble};
  // Without anySent_, an all-zero first material would match the initial sent_ and be skipped.
  if (anySent_ && values == sent_) return;
  sent_ = values;
  anySent_ = true;
  glUniform4f(color_, m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform1f(specular_, m.specular);
  glUniform1f(shininess_, m.shininess);
  glUniform1f(rim_, m.rim);
  glUniform1f(wobble_, wobble);
}

const Material& plainWhite() {
  static const Material white{"", Color{1, 1, 1, 1}, 32, 0.5f, 0.3f, 0};
  return white;
}

void LitUniforms::apply(const FrameContext& c) const {
  glUniform3fv(camera_, 1, glm::value_ptr(c.cameraPosition));
  glUniform3fv(fogColor_, 1, glm::value_ptr(c.fogColor));
  glUniform2fv(fogRange_, 1, glm::value_ptr(c.fogRange));
  glUniform3fv(light_, 1, glm::value_ptr(c.lightDirection));
  glUniform1f(ambient_, c.ambient);
}

}  // namespace engine
