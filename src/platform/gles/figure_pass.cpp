/*
 * Draws moving groups of cubes with instancing, letting groups of equal mesh and look share one
 * GPU copy. A frame runs clear, add for each group, upload, then begin and draw for the batches,
 * and end. Staged instances stay in their figure from add until the next clear, and draw still
 * reads their count. Figures are referred to by index throughout, so a released one leaves an
 * empty slot instead of shifting the others.
 */
#include "figure_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "gles_shaders.h"
#include "merged_vertex_layout.h"

namespace engine {

namespace {

// A figure (or a build's match to one) not shown for this many frames gives
// its copy back; the sweep runs once per this many frames too.
constexpr long kReleaseAfterFrames = 120;

// Compares bit patterns, so 0.0 and -0.0 differ; such a mismatch costs a second copy but draws the
// same picture.
bool sameBytes(const auto& a, const auto& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
}

// Which of the six axis directions a face of four vertices looks along.
int directionOf(const std::vector<MergedVertex>& vertices, size_t firstVertex) {
  const auto at = [&](size_t i) {
    const float* p = vertices[firstVertex + i].position;
    return Vec3(p[0], p[1], p[2]);
  };
  // The edges from corner 0 to corners 1 and 3 give the normal, so its sign depends on the
  // winding. A normal of (0, -3, 0) has axis 1 and a negative sign, giving 2 * 1 + 1 = 3.
  const Vec3 n = glm::cross(at(1) - at(0), at(3) - at(0));
  const Vec3 a = glm::abs(n);
  const int axis = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
  return 2 * axis + (n[axis] < 0 ? 1 : 0);
}

}  // namespace

// Reorders whole faces so that the directions with the most faces come first. A plate with 16
// faces on its front and back and 4 on each edge starts with the 32 broad ones. Directions with
// equal counts are not grouped: their faces stay in source order. It relies on six indices a face,
// the first naming the first of four consecutive vertices.
std::vector<uint32_t> broadFacesFirst(const MergedCubes& cubes) {
  const size_t faces = cubes.indices.size() / 6;
  std::vector<int> direction(faces);
  std::array<int, 6> count{};
  for (size_t f = 0; f < faces; ++f) {
    direction[f] = directionOf(cubes.vertices, cubes.indices[6 * f]);
    ++count[static_cast<size_t>(direction[f])];
  }
  std::vector<size_t> order(faces);
  for (size_t f = 0; f < faces; ++f) order[f] = f;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return count[static_cast<size_t>(direction[a])] > count[static_cast<size_t>(direction[b])];
  });
  std::vector<uint32_t> indices;
  indices.reserve(cubes.indices.size());
  for (size_t f : order)
    indices.insert(indices.end(), cubes.indices.begin() + static_cast<std::ptrdiff_t>(6 * f),
                   cubes.indices.begin() + static_cast<std::ptrdiff_t>(6 * f + 6));
  return indices;
}

namespace {

// The longest of the three axis columns, leaving out the translation: scales of 1, 2 and 1 give 2,
// so a bounding sphere grown by it still holds the stretched group.
float largestScale(const Mat4& m) {
  return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                             glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

}  // namespace

bool FigurePass::create(std::string& error) {
  if (!program_.build(shaders::figureVertex().c_str(), shaders::cubeFragment().c_str(), error)) return false;
  lit_.locate(program_);
  skin_.locate(program_);
  viewProjection_ = program_.uniform("uViewProjection");
  time_ = program_.uniform("uTime");
  instanceBuffer_.create(GL_ARRAY_BUFFER);
  return true;
}

size_t FigurePass::makeFigure(const MergedCubes& cubes) {
  size_t slot = figures_.size();
  for (size_t i = 0; i < figures_.size() && slot == figures_.size(); ++i)
    if (figures_[i].indexCount == 0) slot = i;   // released
  if (slot == figures_.size()) figures_.emplace_back();
  Figure& f = figures_[slot];
  f.material = cubes.material;
  f.cubeSize = cubes.cubeSize;
  f.translucent = cubes.translucent;
  // These copies are what figureFor compares later groups with, so the indices are kept in source
  // order and not in the drawing order made below.
  f.vertices = cubes.vertices;
  f.indices = cubes.indices;
  const std::vector<uint32_t> drawOrder = broadFacesFirst(cubes);
  f.indexCount = static_cast<GLsizei>(drawOrder.size());
  f.vao = gl::makeVertexArray();
  f.vertexBuffer = gl::makeBuffer();
  f.indexBuffer = gl::makeBuffer();
  glBindVertexArray(f.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, f.vertexBuffer.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.vertices.size() * sizeof(MergedVertex)),
               f.vertices.data(), GL_STATIC_DRAW);
  gl::describeMergedVertices();
  // The instance columns are enabled here without pointers; bindInstances sets those at each draw,
  // because a figure's place in the shared buffer changes from frame to frame.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(shaders::kInstance0 + column);
    glVertexAttribDivisor(shaders::kInstance0 + column, 1);
  }
  // The element buffer binding belongs to the vertex array, so it has to be made while that array
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, f.indexBuffer.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(drawOrder.size() * sizeof(uint32_t)),
               drawOrder.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return slot;
}

// Finds the shared copy for a group, remembering the match by the group's address and version. An
// unchanged version skips the byte comparison; a new one searches the live figures and builds a
// copy if none is equal.
size_t FigurePass::figureFor(const MergedCubes& cubes) {
  Known& known = known_[&cubes];
  known.lastShown = frame_;
  if (known.version == cubes.version) return known.figure;
  known.version = cubes.version;
  for (size_t i = 0; i < figures_.size(); ++i) {
    const Figure& f = figures_[i];
    if (f.indexCount > 0 && f.material == cubes.material && f.cubeSize == cubes.cubeSize &&
        f.translucent == cubes.translucent && sameBytes(f.vertices, cubes.vertices) &&
        sameBytes(f.indices, cubes.indices))
      return known.figure = i;
  }
  return known.figure = makeFigure(cubes);
}

// Visits just the figures shown last time. Their staged lists must be empty before add runs, which
// takes an empty list to mean the figure is not yet in shown_.
void FigurePass::clear() {
  for (size_t i : shown_) {
    figures_[i].staged.clear();
    figures_[i].centreSum = Vec3(0);
  }
  shown_.clear();
  batches_.clear();
  instanceCount_ = faceCount_ = 0;
}

void FigurePass::add(const MergedCubesDraw& draw, const FrameContext& context) {
  const MergedCubes& cubes = *draw.cubes;
  const float wobble = cubes.material ? std::abs(cubes.material->wobble) : 0;
  const Vec3 centre = Vec3(draw.model * Vec4(cubes.centre, 1));
  // With scale 2, radius 3, wobble 0.1 and cube size 0.5 the sphere's radius is 2 * (3 + 0.05) =
  // 6.1. A culled group does not refresh lastShown, so one long out of view can be released.
  if (!context.visible(centre, largestScale(draw.model) * (cubes.radius + wobble * cubes.cubeSize))) return;
  // The reference is taken after this call, since a new figure may grow figures_ and move its
  // elements.
  const size_t index = figureFor(cubes);
  Figure& f = figures_[index];
  if (f.staged.empty()) shown_.push_back(index);
  f.lastShown = frame_;
  const Vec3 toCentre = centre - context.cameraPosition;
  f.staged.push_back({glm::dot(toCentre, toCentre), draw.model});
  f.centreSum += centre;
  ++instanceCount_;
  faceCount_ += cubes.faceCount();
}

void FigurePass::upload(Vec3 cameraPosition) {
  instances_.clear();
  for (size_t index : shown_) {
    Figure& f = figures_[index];
    // Nearest first: a translucent figure's nearest surface takes the colour
    // and hides what lies behind it in the same draw; an opaque one spares
    // the shading of what it covers.
    std::stable_sort(f.staged.begin(), f.staged.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // All figures share one buffer, each as a contiguous run: with 3 and 2 instances the runs
    // start at 0 and 3.
    f.firstInstance = instances_.size();
    for (const auto& [distance2, model] : f.staged) {
      Instance& instance = instances_.emplace_back();
      std::memcpy(instance.model, glm::value_ptr(model), sizeof(instance.model));
    }
    // A figure in shown_ has at least one staged instance, so the mean never divides by zero.
    const Vec3 toCentre = f.centreSum / static_cast<float>(f.staged.size()) - cameraPosition;
    batches_.push_back({index, f.material, glm::dot(toCentre, toCentre), f.translucent});
  }
  instanceBuffer_.upload(instances_.data(), instances_.size() * sizeof(Instance));
}

void FigurePass::begin(const FrameContext& context) {
  program_.use();
  lit_.apply(context);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(context.viewProjection));
  glUniform1f(time_, context.time);
}

// Selects the run by shifting the attribute pointers, as the draw call takes no first instance.
// The pointers are recorded in the bound vertex array, so the figure's own must be bound first.
void FigurePass::bindInstances(size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
  const size_t base = first * sizeof(Instance);
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(shaders::kInstance0 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
}

void FigurePass::draw(const Batch& batch) {
  const Figure& f = figures_[batch.figure];
  const Material& m = f.material ? *f.material : plainWhite();
  // The wobble is a share of a cube's edge, as in the culling radius, so it is scaled by the cube
  // size here.
  skin_.apply(m, m.wobble * f.cubeSize);
  glBindVertexArray(f.vao.id());
  bindInstances(f.firstInstance);
  glDrawElementsInstanced(GL_TRIANGLES, f.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(f.staged.size()));
}

void FigurePass::end() {
  glBindVertexArray(0);
  // frame_ is the clock for every lastShown, so it advances even when nothing was drawn. A figure
  // last shown at frame 1 survives the sweep at 120, being 119 frames old, and goes at 240.
  if (++frame_ % kReleaseAfterFrames != 0) return;
  std::erase_if(known_, [&](const auto& entry) { return frame_ - entry.second.lastShown > kReleaseAfterFrames; });
  // A figure that a remaining match points to is kept whatever its age; otherwise its slot could
  // be refilled and the match would draw another mesh.
  std::vector<bool> matched(figures_.size(), false);
  for (const auto& [cubes, known] : known_) matched[known.figure] = true;
  for (size_t i = 0; i < figures_.size(); ++i) {
    Figure& f = figures_[i];
    if (matched[i] || f.indexCount == 0 || frame_ - f.lastShown <= kReleaseAfterFrames) continue;
    f = Figure{};   // gives the GL names back; the slot is taken again by the next new figure
  }
}

}  // namespace engine
