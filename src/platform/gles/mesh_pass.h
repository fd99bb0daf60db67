// Generated meshes (the track surface), each drawn with its surface look
// (platform/surface_look.h) or plain. Each mesh is uploaded once and again
// only when its version changes; GPU copies of meshes that have not been
// drawn for a while are released. A mesh outside the view or wholly beyond
// the fog's end is not drawn.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame_context.h"
#include "gl_objects.h"
#include "platform/render_frame.h"

namespace engine {

class MeshPass {
 public:
  bool create(std::string& error);
  // Draws the meshes; opaque ones with depth writes, translucent ones blended.
  int draw(const std::vector<MeshDraw>& meshes, const FrameContext& context);

 private:
  struct GpuMesh {
    uint64_t version = 0;
    size_t vertexCount = 0, indexCount = 0;
    gl::VertexArray vao;
    gl::Buffer vertices, indices;
    long lastDrawn = 0;
    Vec3 centre{0};   // bounding sphere in the mesh's space
    float radius = 0;
  };
  // The GPU copy of a mesh, uploaded if new or changed; null if unusable.
  const GpuMesh* upToDate(const Mesh& mesh);
  bool upload(const Mesh& mesh, GpuMesh& gpu);
  static bool inView(const GpuMesh& gpu, const Mat4& model, const FrameContext& context);
  void releaseUnused();

  gl::Program program_;
  LitUniforms lit_;
  GLint viewProjection_ = -1, model_ = -1, color_ = -1;
  struct LookUniforms {
    GLint repeats = -1, bandColor = -1, paint = -1, lanes = -1, laneWidth = -1, laneHalfWidth = -1,
          side = -1, dashFraction = -1, edgeOffset = -1, edgeHalfWidth = -1;
  } look_;
  // Sends a look's uniforms (worked out from the look and the surface's
  // colour, material times tint) unless the program holds them already (most
  // meshes of a frame share one look; each GL call costs in the browser).
  void applyLook(const SurfaceLook* look, const Color& color);
  std::array<float, 15> lookSent_{};
  bool lookSentOnce_ = false;
  std::unordered_map<const Mesh*, GpuMesh> cache_;
  long frame_ = 0;
  std::vector<float> scratch_;
};

}  // namespace engine
