#include "merged_cubes_pass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "gles_shaders.h"

namespace engine {

namespace {
// A group's mesh not drawn for this many frames gives its GPU copy back.
constexpr long kReleaseAfterFrames = 120;
}  // namespace

bool MergedCubesPass::create(std::string& error) {
  if (!program_.build(shaders::mergedCubesVertex().c_str(), shaders::cubeFragment().c_str(), error))
    return false;
  lit_.locate(program_);
  viewProjection_ = program_.uniform("uViewProjection");
  model_ = program_.uniform("uModel");
  normalMatrix_ = program_.uniform("uNormalMatrix");
  time_ = program_.uniform("uTime");
  skin_.locate(program_);
  return true;
}

const MergedCubesPass::GpuMesh& MergedCubesPass::upToDate(const MergedCubes& cubes) {
  GpuMesh& gpu = cache_[&cubes];
  gpu.lastDrawn = frame_;
  if (gpu.version == cubes.version && gpu.vao.id() != 0) return gpu;
  if (gpu.vao.id() == 0) {
    gpu.vao = gl::makeVertexArray();
    gpu.vertices = gl::makeBuffer();
    gpu.indices = gl::makeBuffer();
  }
  glBindVertexArray(gpu.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cubes.vertices.size() * sizeof(MergedVertex)),
               cubes.vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MergedVertex);
  glEnableVertexAttribArray(shaders::kPosition);
  glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(shaders::kNormal);
  glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MergedVertex, normal)));
  glEnableVertexAttribArray(shaders::kInstanceTint);
  glVertexAttribPointer(shaders::kInstanceTint, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MergedVertex, tint)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cubes.indices.size() * sizeof(uint32_t)),
               cubes.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  gpu.version = cubes.version;
  gpu.indexCount = static_cast<GLsizei>(cubes.indices.size());
  return gpu;
}

void MergedCubesPass::begin(const FrameContext& context) {
  program_.use();
  lit_.apply(context);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(context.viewProjection));
  glUniform1f(time_, context.time);
}

void MergedCubesPass::draw(const MergedCubesDraw& draw) {
  const MergedCubes& cubes = *draw.cubes;
  const Material& m = cubes.material ? *cubes.material : plainWhite();
  skin_.apply(m, m.wobble * cubes.cubeSize);
  glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(draw.model));
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
  glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  const GpuMesh& gpu = upToDate(cubes);
  glBindVertexArray(gpu.vao.id());
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

void MergedCubesPass::end() {
  glBindVertexArray(0);
  ++frame_;
  releaseUnused();
}

void MergedCubesPass::releaseUnused() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastDrawn > kReleaseAfterFrames)
      it = cache_.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
