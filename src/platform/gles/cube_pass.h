// Cubes, drawn instanced: one draw per material batch, whatever the number
// of cubes; the merged faces of standing groups, one draw for all those in
// view of one material and cube size; and moving figures, one draw per
// figure for all its instances (figure_pass.h). Cubes
// and groups outside the view or beyond the fog are culled on the CPU;
// translucent batches and groups are drawn after everything opaque, farthest
// first. Inside a translucent batch the nearest cube comes first and writes
// its depth, so the batch shows as one solid body under a translucent skin
// (only its outermost faces blend over what lies behind), in one draw.
#pragma once

#include <string>
#include <vector>

#include "figure_pass.h"
#include "frame_context.h"
#include "gl_objects.h"
#include "merged_cubes_pass.h"
#include "platform/render_frame.h"

namespace engine {

class CubePass {
 public:
  bool create(std::string& error);
  // Culls, orders and uploads the frame's cubes (call once per frame first).
  void prepare(const RenderFrame& frame, const FrameContext& context);
  int drawOpaque(const FrameContext& context);
  int drawTranslucent(const FrameContext& context);
  // Standing groups' combined meshes uploaded anew by the frame last drawn.
  int mergedUploads() const { return merged_.lastFrameUploads(); }
  // What prepare() staged: cubes, their faces and triangles (no draw calls).
  DrawStats stats() const;

 private:
  struct Instance {
    float model[16];
    float tint[4];
  };
  struct Range {
    const Material* material;
    size_t first, count;
    float distance2;   // of the batch centre from the camera
    bool translucent;
    int mergedSet = -1;   // an index in mergedSets_: groups' faces instead of instances
    int figureBatch = -1;   // an index in figures_.batches(): a moving figure's instances
  };
  void stageMerged(const MergedCubesDraw& draw, const FrameContext& context);
  void stageBatch(const CubeBatch& batch, const FrameContext& context);
  void stageMergedSets(Vec3 cameraPosition);
  int drawRanges(const FrameContext& context, bool translucent);
  void bindInstances(size_t first);

  gl::Program program_;
  LitUniforms lit_;
  CubeSkinUniforms skin_;
  GLint viewProjection_ = -1, time_ = -1;
  gl::VertexArray vao_;
  gl::Buffer vertices_, indices_;
  gl::StreamBuffer instances_;
  MergedCubesPass merged_;
  FigurePass figures_;
  int mergedFaces_ = 0;

  // Per-frame scratch, kept to avoid allocations once warm.
  std::vector<Instance> staged_;
  std::vector<Range> ranges_;
  std::vector<size_t> visible_;
  std::vector<std::pair<float, size_t>> depthOrder_;
  std::vector<size_t> translucentOrder_;
  struct StagedSet {
    MergedSet set;
    std::vector<std::pair<float, const MergedCubesDraw*>> byDistance;
    Vec3 centreSum{0};
  };
  std::vector<StagedSet> mergedSets_;
  size_t mergedSetsUsed_ = 0;
};

}  // namespace engine
