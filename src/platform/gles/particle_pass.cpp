/*
 * Draws all visible particles with one instanced call: four shared corner points, repeated per
 * particle with its own centre, size, colour and spin. create() builds the program and records the
 * whole attribute layout in a vertex array, so it must succeed before draw() is used. draw() then
 * filters the particles into staged_, uploads that vector as the instance buffer and issues the
 * call. Its result is the number of draw calls made, 0 or 1.
 */
#include "particle_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include "gles_shaders.h"

namespace engine {

bool ParticlePass::create(std::string& error) {
  if (!program_.build(shaders::particleVertex().c_str(), shaders::particleFragment().c_str(),
                      error))
    return false;
  lit_.locate(program_);
  viewProjection_ = program_.uniform("uViewProjection");
  right_ = program_.uniform("uCameraRight");
  up_ = program_.uniform("uCameraUp");

  // One unit square about the origin, in triangle-strip order: corners 0, 1, 2 form the first
  // triangle and 1, 2, 3 the second.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  vao_ = gl::makeVertexArray();
  corners_ = gl::makeBuffer();
  instances_.create(GL_ARRAY_BUFFER);
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, corners_.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(shaders::kPosition);
  glVertexAttribPointer(shaders::kPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // An attribute pointer remembers the buffer bound when it is set, so this bind has to come
  // before the three instance pointers; otherwise they would read the corners.
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  const GLsizei stride = sizeof(Instance);
  glEnableVertexAttribArray(shaders::kInstance0);
  glVertexAttribPointer(shaders::kInstance0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(shaders::kInstanceTint);
  glVertexAttribPointer(shaders::kInstanceTint, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Instance, color)));
  glEnableVertexAttribArray(shaders::kSpin);
  glVertexAttribPointer(shaders::kSpin, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Instance, spin)));
  // Divisor 1 steps these attributes once per particle. The corner position keeps the default 0
  // and steps per vertex.
  for (GLuint a : {shaders::kInstance0, shaders::kInstanceTint, shaders::kSpin})
    glVertexAttribDivisor(a, 1);
  glBindVertexArray(0);
  return true;
}

int ParticlePass::draw(const std::vector<ParticleDraw>& particles, const FrameContext& context) {
  staged_.clear();
  for (const ParticleDraw& p : particles) {
    if (!context.visible(p.position, p.size)) continue;
    staged_.push_back({{p.position.x, p.position.y, p.position.z, p.size},
                       {p.color.r, p.color.g, p.color.b, p.color.a},
                       p.spin});
  }
  // Leaves before any GL state is touched when nothing is visible.
  if (staged_.empty()) return 0;
  // The instance attributes point into this buffer through the vertex array,
  // so it is re-specified only by its contents.
  instances_.upload(staged_.data(), staged_.size() * sizeof(Instance));
  program_.use();
  lit_.apply(context);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(context.viewProjection));
  glUniform3fv(right_, 1, glm::value_ptr(context.cameraRight));
  glUniform3fv(up_, 1, glm::value_ptr(context.cameraUp));
  // Culling is switched on again below whatever it was before, so this pass expects a caller that
  // draws with culling enabled.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_.id());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(staged_.size()));
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  return 1;
}

}  // namespace engine
