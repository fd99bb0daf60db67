/*
 * A frame runs begin, then draw for each set, then end. draw lists its set's parts as keys and
 * compares them with the keys the matching combined mesh was built from; equal lists draw the
 * buffers as they stand, others go through rebuild, which joins the parts' placed vertices and
 * uploads them. Both caches are stamped from one frame counter, which end advances before dropping
 * stale entries.
 */
#include "merged_cubes_pass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "gles_shaders.h"
#include "merged_vertex_layout.h"

namespace engine {

namespace {
// A group's faces or a combined mesh not drawn for this many frames give
// their copies back.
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

const MergedCubesPass::Placed& MergedCubesPass::placedInWorld(const MergedCubesDraw& draw) {
  const MergedCubes& cubes = *draw.cubes;
  Placed& placed = placed_[&cubes];
  placed.lastUsed = frame_;
  // A new entry starts with version 0 and an identity model, which a group may have too; the test
  // for empty vertices makes sure such a group is still placed the first time.
  if (placed.version == cubes.version && placed.model == draw.model && !placed.vertices.empty())
    return placed;
  // The inverse transpose keeps normals square to their faces under uneven scaling: a model
  // stretched by 2 along x halves a normal's x. Lengths are not restored here.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
  placed.vertices.resize(cubes.vertices.size());
  for (size_t i = 0; i < cubes.vertices.size(); ++i) {
    const MergedVertex& from = cubes.vertices[i];
    MergedVertex& to = placed.vertices[i];
    const Vec3 p = Vec3(draw.model * Vec4(from.position[0], from.position[1], from.position[2], 1));
    const Vec3 n = normalMatrix * Vec3(from.normal[0], from.normal[1], from.normal[2]);
    to = from;
    to.position[0] = p.x, to.position[1] = p.y, to.position[2] = p.z;
    to.normal[0] = n.x, to.normal[1] = n.y, to.normal[2] = n.z;
  }
  placed.version = cubes.version;
  placed.model = draw.model;
  return placed;
}

// The returned reference lasts only until combined_ next grows or loses an element.
MergedCubesPass::Combined& MergedCubesPass::combinedFor(const MergedSet& set) {
  for (Combined& c : combined_)
    if (c.material == set.material && c.cubeSize == set.cubeSize && c.translucent == set.translucent)
      return c;
  Combined& c = combined_.emplace_back();
  c.material = set.material;
  c.cubeSize = set.cubeSize;
  c.translucent = set.translucent;
  c.vao = gl::makeVertexArray();
  c.vertices = gl::makeBuffer();
  c.indices = gl::makeBuffer();
  // The vertex array remembers the attribute layout with its buffer, and the index buffer, so
  // rebuild can refill both without describing them again.
  glBindVertexArray(c.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, c.vertices.id());
  gl::describeMergedVertices();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.indices.id());
  glBindVertexArray(0);
  return c;
}

void MergedCubesPass::rebuild(Combined& combined, const MergedSet& set) {
  vertexScratch_.clear();
  indexScratch_.clear();
  for (const MergedCubesDraw* part : set.parts) {
    const Placed& placed = placedInWorld(*part);
    // Indices count from their own part's first vertex, so they are shifted by the vertices
    // already joined: after a part of 24, index 3 becomes 27.
    const auto base = static_cast<uint32_t>(vertexScratch_.size());
    vertexScratch_.insert(vertexScratch_.end(), placed.vertices.begin(), placed.vertices.end());
    for (uint32_t index : part->cubes->indices) indexScratch_.push_back(base + index);
  }
  // The index buffer binding belongs to the vertex array, so this comes before the index upload
  // below.
  glBindVertexArray(combined.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, combined.vertices.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(MergedVertex)),
               vertexScratch_.data(), GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
               indexScratch_.data(), GL_DYNAMIC_DRAW);
  combined.indexCount = static_cast<GLsizei>(indexScratch_.size());
  // draw has just filled keys_ from this same set.
  combined.parts = keys_;
  ++uploads_;
}

void MergedCubesPass::begin(const FrameContext& context) {
  program_.use();
  lit_.apply(context);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(context.viewProjection));
  glUniform1f(time_, context.time);
  // The faces are placed in the world already.
  const Mat4 identity(1.0f);
  const glm::mat3 normalIdentity(1.0f);
  glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(identity));
  glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalIdentity));
}

void MergedCubesPass::draw(const MergedSet& set) {
  const Material& m = set.material ? *set.material : plainWhite();
  skin_.apply(m, m.wobble * set.cubeSize);
  keys_.clear();
  for (const MergedCubesDraw* part : set.parts)
    keys_.push_back({part->cubes, part->cubes->version, part->model});
  Combined& combined = combinedFor(set);
  combined.lastDrawn = frame_;
  // Order counts as well: the same groups listed in another order are joined again, so the mesh
  // keeps the set's drawing order.
  if (combined.parts != keys_) {
    rebuild(combined, set);
  } else {
    // Keep the groups' world copies while they are drawn from the combined one.
    for (const PartKey& key : keys_) placed_[key.cubes].lastUsed = frame_;
  }
  glBindVertexArray(combined.vao.id());
  glDrawElements(GL_TRIANGLES, combined.indexCount, GL_UNSIGNED_INT, nullptr);
}

void MergedCubesPass::end() {
  glBindVertexArray(0);
  // Advanced before the release: a copy last used in frame 10 goes at the end of frame 130, when
  // the counter reads 131 and the difference is 121.
  ++frame_;
  lastFrameUploads_ = uploads_;
  uploads_ = 0;
  releaseUnused();
}

void MergedCubesPass::releaseUnused() {
  for (auto it = placed_.begin(); it != placed_.end();) {
    if (frame_ - it->second.lastUsed > kReleaseAfterFrames)
      it = placed_.erase(it);
    else
      ++it;
  }
  for (auto it = combined_.begin(); it != combined_.end();) {
    if (frame_ - it->lastDrawn > kReleaseAfterFrames)
      it = combined_.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
