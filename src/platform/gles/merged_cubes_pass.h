// The merged outer faces of standing cube groups (walls, borders), drawn
// with the cube look (the same fragment shader as the instanced cubes).
// The groups in view that share a material and cube size are drawn as one
// mesh in one call: their faces are placed in the world once, on the CPU,
// and the combined mesh is uploaded again only when a group in it is built
// anew, is placed elsewhere, comes into view or leaves it. Only the groups
// that changed are placed again; the rest are copied as they were.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "frame_context.h"
#include "gl_objects.h"
#include "platform/render_frame.h"

namespace engine {

// The visible groups of one material and cube size, in drawing order.
struct MergedSet {
  const Material* material = nullptr;
  float cubeSize = 1;
  bool translucent = false;
  std::vector<const MergedCubesDraw*> parts;
};

class MergedCubesPass {
 public:
  bool create(std::string& error);
  // Sets up the program; then draw() any number of sets.
  void begin(const FrameContext& context);
  void draw(const MergedSet& set);
  // Once a frame, after its last draw: releases what was not drawn lately.
  void end();
  // Combined meshes uploaded anew in the frame last ended.
  int lastFrameUploads() const { return lastFrameUploads_; }

 private:
  // A group's faces in the world, as last placed.
  struct Placed {
    uint64_t version = 0;
    Mat4 model{1.0f};
    std::vector<MergedVertex> vertices;
    long lastUsed = 0;
  };
  struct PartKey {
    const MergedCubes* cubes;
    uint64_t version;
    Mat4 model;
    bool operator==(const PartKey& o) const {
      return cubes == o.cubes && version == o.version && model == o.model;
    }
  };
  struct Combined {
    const Material* material = nullptr;
    float cubeSize = 1;
    bool translucent = false;
    std::vector<PartKey> parts;   // what the GPU copy holds, in order
    GLsizei indexCount = 0;
    gl::VertexArray vao;
    gl::Buffer vertices, indices;
    long lastDrawn = 0;
  };
  Combined& combinedFor(const MergedSet& set);
  void rebuild(Combined& combined, const MergedSet& set);
  const Placed& placedInWorld(const MergedCubesDraw& draw);
  void releaseUnused();

  gl::Program program_;
  LitUniforms lit_;
  CubeSkinUniforms skin_;
  GLint viewProjection_ = -1, model_ = -1, normalMatrix_ = -1, time_ = -1;
  std::vector<Combined> combined_;
  std::unordered_map<const MergedCubes*, Placed> placed_;
  std::vector<PartKey> keys_;
  std::vector<MergedVertex> vertexScratch_;
  std::vector<uint32_t> indexScratch_;
  long frame_ = 0;
  int uploads_ = 0, lastFrameUploads_ = 0;
};

}  // namespace engine
