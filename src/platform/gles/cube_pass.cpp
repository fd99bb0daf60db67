#include "cube_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "gles_shaders.h"

namespace engine {

namespace {

struct CubeVertex {
  float position[3];
  float normal[3];
};

// A unit cube centred on its origin, 4 vertices a face, counter-clockwise
// from outside. Normals lean towards the corners so the faces shade like a
// soft, rounded jelly block rather than a hard box.
void buildCube(std::vector<CubeVertex>& vertices, std::vector<uint16_t>& indices) {
  const Vec3 faces[6][3] = {
      // normal,   u axis,     v axis (u x v = normal)
      {{1, 0, 0},  {0, 0, -1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, 1},  {0, 1, 0}},
      {{0, 1, 0},  {1, 0, 0},  {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0},  {0, 0, 1}},
      {{0, 0, 1},  {1, 0, 0},  {0, 1, 0}},
      {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& face : faces) {
    const auto base = static_cast<uint16_t>(vertices.size());
    for (const auto& c : corners) {
      // For the +x face, corner (-1, -1) gives 0.5 * ((1,0,0) - (0,0,-1) - (0,1,0)) = (0.5, -0.5,
      // 0.5).
      const Vec3 p = 0.5f * (face[0] + c[0] * face[1] + c[1] * face[2]);
      const Vec3 n = glm::normalize(face[0] + 0.35f * (c[0] * face[1] + c[1] * face[2]));
      vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
    }
    // Two triangles share the diagonal from corner 0 to corner 2; on the second face base is 4,
    // giving 4, 5, 6 and 4, 6, 7.
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + i));
  }
}

// 6 faces of 2 triangles with 3 indices each; it has to match what buildCube emits.
constexpr GLsizei kIndexCount = 36;

}  // namespace

bool CubePass::create(std::string& error) {
  if (!merged_.create(error) || !figures_.create(error)) return false;
  if (!program_.build(shaders::cubeVertex().c_str(), shaders::cubeFragment().c_str(), error))
    return false;
  lit_.locate(program_);
  skin_.locate(program_);
  viewProjection_ = program_.uniform("uViewProjection");
  time_ = program_.uniform("uTime");

  std::vector<CubeVertex> vertices;
  std::vector<uint16_t> indices;
  buildCube(vertices, indices);
  vao_ = gl::makeVertexArray();
  vertices_ = gl::makeBuffer();
  indices_ = gl::makeBuffer();
  instances_.create(GL_ARRAY_BUFFER);
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(CubeVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(shaders::kPosition);
  glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(CubeVertex), nullptr);
  glEnableVertexAttribArray(shaders::kNormal);
  glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(CubeVertex),
                        reinterpret_cast<const void*>(offsetof(CubeVertex, normal)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(shaders::kInstance0 + i);
    glVertexAttribDivisor(shaders::kInstance0 + i, 1);
  }
  glBindVertexArray(0);
  return true;
}

void CubePass::stageBatch(const CubeBatch& batch, const FrameContext& context) {
  const Material& material = batch.material ? *batch.material : plainWhite();
  const size_t count = std::min(batch.models.size(), batch.tints.size());
  visible_.clear();
  Vec3 centreSum(0);
  bool translucent = material.color.a < 0.999f;
  for (size_t i = 0; i < count; ++i) {
    const Mat4& m = batch.models[i];
    const float size = std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])),
                                           glm::dot(Vec3(m[1]), Vec3(m[1])),
                                           glm::dot(Vec3(m[2]), Vec3(m[2]))}));
    // Half the diagonal, grown by the wobble.
    const float radius = 0.87f * size * (1 + std::abs(material.wobble));
    if (!context.visible(Vec3(m[3]), radius)) continue;
    visible_.push_back(i);
    centreSum += Vec3(m[3]);
    if (batch.tints[i].a < 0.999f) translucent = true;
  }
  if (visible_.empty()) return;

  const Vec3 centre = centreSum / static_cast<float>(visible_.size());
  const Vec3 toCentre = centre - context.cameraPosition;
  Range range{batch.material, staged_.size(), visible_.size(), glm::dot(toCentre, toCentre),
              translucent};
  const std::vector<size_t>* order = &visible_;
  if (translucent) {
    depthOrder_.clear();
    for (size_t i : visible_) {
      const Vec3 d = Vec3(batch.models[i][3]) - context.cameraPosition;
      depthOrder_.push_back({glm::dot(d, d), i});
    }
    // Nearest first: see drawRanges.
    std::sort(depthOrder_.begin(), depthOrder_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    translucentOrder_.clear();
    for (const auto& entry : depthOrder_) translucentOrder_.push_back(entry.second);
    order = &translucentOrder_;
  }
  for (size_t i : *order) {
    Instance instance;
    Mat4 model = batch.models[i];
    // A mirrored cube would show its inside to the face culling; the cube is
    // symmetric, so mirroring it back along x draws the same box, right side out.
    if (glm::determinant(glm::mat3(model)) < 0) model[0] = -model[0];
    std::memcpy(instance.model, glm::value_ptr(model), sizeof(instance.model));
    const Color& t = batch.tints[i];
    instance.tint[0] = t.r, instance.tint[1] = t.g, instance.tint[2] = t.b, instance.tint[3] = t.a;
    staged_.push_back(instance);
  }
  ranges_.push_back(range);
}

// Culls a group as a whole by its bounding sphere, then files it under the set with the same
// material, cube size and translucency, claiming a new set if none matches.
void CubePass::stageMerged(const MergedCubesDraw& draw, const FrameContext& context) {
  const MergedCubes& cubes = *draw.cubes;
  const Mat4& m = draw.model;
  const float scale = std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                                          glm::dot(Vec3(m[2]), Vec3(m[2]))}));
  const Vec3 centre = Vec3(m * Vec4(cubes.centre, 1));
  // The stored radius and the wobble are in the group's space, so the scale applies to both: scale
  // 2, radius 3, wobble 0.1 and cube size 1 give 2 * (3 + 0.1) = 6.2.
  const float radius = scale * (cubes.radius + std::abs(cubes.material ? cubes.material->wobble : 0) * cubes.cubeSize);
  if (!context.visible(centre, radius)) return;
  mergedFaces_ += cubes.faceCount();
  StagedSet* staged = nullptr;
  for (size_t i = 0; i < mergedSetsUsed_ && !staged; ++i) {
    const MergedSet& s = mergedSets_[i].set;
    if (s.material == cubes.material && s.cubeSize == cubes.cubeSize && s.translucent == cubes.translucent)
      staged = &mergedSets_[i];
  }
  if (!staged) {
    // Entries beyond mergedSetsUsed_ are left from earlier frames and reused for their storage, so
    // a claimed one must have its distances and sum cleared here; its parts are cleared in
    // stageMergedSets.
    if (mergedSetsUsed_ == mergedSets_.size()) mergedSets_.emplace_back();
    staged = &mergedSets_[mergedSetsUsed_++];
    staged->set.material = cubes.material;
    staged->set.cubeSize = cubes.cubeSize;
    staged->set.translucent = cubes.translucent;
    staged->byDistance.clear();
    staged->centreSum = Vec3(0);
  }
  const Vec3 toCentre = centre - context.cameraPosition;
  staged->byDistance.push_back({glm::dot(toCentre, toCentre), &draw});
  staged->centreSum += centre;
}

// Each set's groups in drawing order (translucent ones farthest first, so
// they blend over what lies behind), and one range for the set, placed
// among the batches by the groups' mean centre.
void CubePass::stageMergedSets(Vec3 cameraPosition) {
  for (size_t i = 0; i < mergedSetsUsed_; ++i) {
    StagedSet& staged = mergedSets_[i];
    const bool farFirst = staged.set.translucent;
    std::stable_sort(staged.byDistance.begin(), staged.byDistance.end(),
                     [farFirst](const auto& a, const auto& b) {
                       return farFirst ? a.first > b.first : a.first < b.first;
                     });
    staged.set.parts.clear();
    for (const auto& entry : staged.byDistance) staged.set.parts.push_back(entry.second);
    // The divisor is not zero, because stageMerged adds a group to each set it claims.
    const Vec3 centre = staged.centreSum / static_cast<float>(staged.byDistance.size());
    const Vec3 toCentre = centre - cameraPosition;
    // The zero first and count go unused: the set index marks this as a merged range.
    ranges_.push_back({staged.set.material, 0, 0, glm::dot(toCentre, toCentre), staged.set.translucent,
                       static_cast<int>(i)});
  }
}

void CubePass::prepare(const RenderFrame& frame, const FrameContext& context) {
  staged_.clear();
  ranges_.clear();
  mergedFaces_ = 0;
  mergedSetsUsed_ = 0;
  for (const CubeBatch& batch : frame.cubes) stageBatch(batch, context);
  figures_.clear();
  for (const MergedCubesDraw& draw : frame.mergedCubes) {
    if (draw.moving)
      figures_.add(draw, context);
    else
      stageMerged(draw, context);
  }
  stageMergedSets(context.cameraPosition);
  figures_.upload(context.cameraPosition);
  const auto& figureBatches = figures_.batches();
  for (size_t i = 0; i < figureBatches.size(); ++i) {
    const FigurePass::Batch& b = figureBatches[i];
    ranges_.push_back({b.material, 0, 0, b.distance2, b.translucent, -1, static_cast<int>(i)});
  }
  // Translucent batches far to near (they blend over what lies behind);
  // opaque ones near to far, so that the depth test spares the shading of
  // what they hide (software GL shades every pixel it draws).
  std::stable_sort(ranges_.begin(), ranges_.end(), [](const Range& a, const Range& b) {
    if (a.translucent != b.translucent) return !a.translucent;
    return a.translucent ? a.distance2 > b.distance2 : a.distance2 < b.distance2;
  });
  instances_.upload(staged_.data(), staged_.size() * sizeof(Instance));
}

// The draw call takes no first instance, so the attribute pointers are moved instead. An Instance
// is 80 bytes: for first = 10 the base is 800, column 2 sits at 832 and the tint at 864. vao_ must
// be bound, as the pointers are stored in it.
void CubePass::bindInstances(size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  const size_t base = first * sizeof(Instance);
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(shaders::kInstance0 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
  glVertexAttribPointer(shaders::kInstanceTint, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<const void*>(base + offsetof(Instance, tint)));
}

int CubePass::drawRanges(const FrameContext& context, bool translucent) {
  int calls = 0;
  enum class Bound { Nothing, Instances, Merged, Figures } bound = Bound::Nothing;
  for (const Range& range : ranges_) {
    if (range.translucent != translucent) continue;
    if (range.figureBatch >= 0) {
      if (bound != Bound::Figures) figures_.begin(context);
      bound = Bound::Figures;
      // Written depth: see below.
      if (translucent) glDepthMask(GL_TRUE);
      figures_.draw(figures_.batches()[static_cast<size_t>(range.figureBatch)]);
      if (translucent) glDepthMask(GL_FALSE);
      ++calls;
      continue;
    }
    if (range.mergedSet >= 0) {
      if (bound != Bound::Merged) merged_.begin(context);
      bound = Bound::Merged;
      merged_.draw(mergedSets_[static_cast<size_t>(range.mergedSet)].set);
      ++calls;
      continue;
    }
    if (bound != Bound::Instances) {
      program_.use();
      lit_.apply(context);
      glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(context.viewProjection));
      glUniform1f(time_, context.time);
      glBindVertexArray(vao_.id());
      bound = Bound::Instances;
    }
    const Material& m = range.material ? *range.material : plainWhite();
    skin_.apply(m, m.wobble);
    bindInstances(range.first);
    // A translucent batch is one solid body under a skin: drawn nearest cube
    // first with its depth written, the first surface to reach a pixel is
    // the batch's outermost there, and the faces behind it (inner faces
    // between two of its cubes, its far side) fail the depth test instead of
    // blending. One pass, where a depth pass and then a colour pass would
    // set up and bin every cube twice.
    if (translucent) glDepthMask(GL_TRUE);
    glDrawElementsInstanced(GL_TRIANGLES, kIndexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(range.count));
    if (translucent) glDepthMask(GL_FALSE);
    ++calls;
  }
  if (translucent) {   // the last use in a frame
    merged_.end();
    figures_.end();
  }
  if (bound != Bound::Nothing) glBindVertexArray(0);
  return calls;
}

DrawStats CubePass::stats() const {
  const int cubes = static_cast<int>(staged_.size());
  const int faces = 6 * cubes + mergedFaces_ + figures_.faces();
  return {0, cubes, faces, 2 * faces, figures_.instances()};
}

int CubePass::drawOpaque(const FrameContext& context) { return drawRanges(context, false); }
int CubePass::drawTranslucent(const FrameContext& context) { return drawRanges(context, true); }

}  // namespace engine
