// How a merged mesh's vertices (platform/cube_group.h) reach the cube
// shaders: position, normal and tint from one interleaved buffer. One place
// for the standing groups' combined mesh and the moving figures' meshes.
#pragma once

#include <cstddef>

#include "gl.h"
#include "gles_shaders.h"
#include "platform/cube_group.h"

namespace engine::gl {

// Describes the vertex buffer bound to GL_ARRAY_BUFFER to the bound vertex array.
inline void describeMergedVertices() {
  const GLsizei stride = sizeof(MergedVertex);
  glEnableVertexAttribArray(shaders::kPosition);
  glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(shaders::kNormal);
  glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MergedVertex, normal)));
  glEnableVertexAttribArray(shaders::kInstanceTint);
  glVertexAttribPointer(shaders::kInstanceTint, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MergedVertex, tint)));
}

}  // namespace engine::gl
