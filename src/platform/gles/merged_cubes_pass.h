// The merged outer faces of standing cube groups (walls, borders), drawn
// with the cube look (the same fragment shader as the instanced cubes).
// Each group's mesh is uploaded once per build and released when it has
// not been drawn for a while. The cube pass decides the order; this pass
// draws one group's mesh when asked.
#pragma once

#include <string>
#include <unordered_map>

#include "frame_context.h"
#include "gl_objects.h"
#include "platform/render_frame.h"

namespace engine {

class MergedCubesPass {
 public:
  bool create(std::string& error);
  // Sets up the program; then draw() any number of meshes.
  void begin(const FrameContext& context);
  void draw(const MergedCubesDraw& draw);
  // Once a frame, after its last draw: releases what was not drawn lately.
  void end();

 private:
  struct GpuMesh {
    uint64_t version = 0;
    GLsizei indexCount = 0;
    gl::VertexArray vao;
    gl::Buffer vertices, indices;
    long lastDrawn = 0;
  };
  const GpuMesh& upToDate(const MergedCubes& cubes);
  void releaseUnused();

  gl::Program program_;
  LitUniforms lit_;
  CubeSkinUniforms skin_;
  GLint viewProjection_ = -1, model_ = -1, normalMatrix_ = -1, time_ = -1;
  std::unordered_map<const MergedCubes*, GpuMesh> cache_;
  long frame_ = 0;
};

}  // namespace engine
