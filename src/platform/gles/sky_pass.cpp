/*
 * Draws the sky as a single triangle with no vertex buffers, its look set entirely by uniforms
 * taken from the frame and its context. create() must succeed first; draw() returns the number of
 * draw calls, which is 0 when the frame's sky has no deepening.
 */
#include "sky_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include "gles_shaders.h"
#include "platform/sky.h"

namespace engine {

bool SkyPass::create(std::string& error) {
  if (!program_.build(shaders::skyVertex().c_str(), shaders::skyFragment().c_str(), error)) return false;
  empty_ = gl::makeVertexArray();
  inverseViewProjection_ = program_.uniform("uInverseViewProjection");
  camera_ = program_.uniform("uCameraPosition");
  fogColor_ = program_.uniform("uFogColor");
  topColor_ = program_.uniform("uTopColor");
  reach_ = program_.uniform("uReach");
  return true;
}

int SkyPass::draw(const RenderFrame& frame, const FrameContext& context) {
  if (frame.sky.deepening <= 0) return 0;
  const Color top = skyTopColor(frame.fogColor, frame.sky);
  program_.use();
  // Inverted once here, so the shader does not have to do it.
  const Mat4 inverse = glm::inverse(context.viewProjection);
  glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(camera_, 1, glm::value_ptr(context.cameraPosition));
  glUniform3fv(fogColor_, 1, glm::value_ptr(context.fogColor));
  glUniform3f(topColor_, top.r, top.g, top.b);
  glUniform1f(reach_, skyReach(frame.sky));
  // Keeps the sky from writing depth that could hide the scene. The mask must be on again
  // afterwards, because it also governs glClear: a later depth clear would otherwise do nothing.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(empty_.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  return 1;
}

}  // namespace engine
