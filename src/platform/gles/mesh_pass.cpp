/*
 * Draws generated triangle meshes from GPU copies cached by mesh address. Each mesh passes through
 * upToDate, which uploads it if new or changed and rejects it if unusable, then through a bounding
 * sphere test, and only then are its uniforms set and its triangles drawn. Every call to draw
 * counts as a frame, and copies left idle are released at its end. The pass expects blending off,
 * and depth writes and face culling on, and restores them after changing them.
 */
#include "mesh_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "gles_shaders.h"

namespace engine {

namespace {

constexpr int kFloatsPerVertex = 8;   // position, normal, uv
// A mesh not drawn for this many frames gives its GPU copy back.
constexpr long kReleaseAfterFrames = 120;

bool indicesInRange(const Mesh& mesh) {
  for (uint32_t index : mesh.triangles)
    if (index >= mesh.vertices.size()) return false;
  return true;
}

// Scales the radius by the longest of the model's three axes, so the sphere still covers the mesh
// under uneven scale: radius 2 with scales 1, 2 and 3 is tested as 6.
bool inViewOf(Vec3 centre, float radius, const Mat4& model, const FrameContext& context) {
  const float scale = std::sqrt(std::max({glm::dot(Vec3(model[0]), Vec3(model[0])),
                                          glm::dot(Vec3(model[1]), Vec3(model[1])),
                                          glm::dot(Vec3(model[2]), Vec3(model[2]))}));
  return context.visible(Vec3(model * Vec4(centre, 1)), radius * scale);
}

}  // namespace

bool MeshPass::inView(const GpuMesh& gpu, const Mat4& model, const FrameContext& context) {
  return inViewOf(gpu.centre, gpu.radius, model, context);
}

bool MeshPass::create(std::string& error) {
  if (!program_.build(shaders::meshVertex().c_str(), shaders::roadFragment().c_str(), error))
    return false;
  lit_.locate(program_);
  viewProjection_ = program_.uniform("uViewProjection");
  model_ = program_.uniform("uModel");
  color_ = program_.uniform("uColor");
  look_.repeats = program_.uniform("uRepeats");
  look_.bandColor = program_.uniform("uBandColor");
  look_.paint = program_.uniform("uPaint");
  look_.lanes = program_.uniform("uLanes");
  look_.laneWidth = program_.uniform("uLaneWidth");
  look_.laneHalfWidth = program_.uniform("uLaneHalfWidth");
  look_.side = program_.uniform("uSide");
  look_.dashFraction = program_.uniform("uDashFraction");
  look_.edgeOffset = program_.uniform("uEdgeOffset");
  look_.edgeHalfWidth = program_.uniform("uEdgeHalfWidth");
  return true;
}

// The look in the units the road shader takes: distances in u, the colours
// of a band and of the paint worked out here rather than at every pixel.
void MeshPass::applyLook(const SurfaceLook* look, const Color& color) {
  static const SurfaceLook kPlain;
  // A null look takes the default SurfaceLook, so a plain mesh goes through the same path and
  // replaces the values of the look before it.
  const SurfaceLook& l = look ? *look : kPlain;
  // A negative count is treated as no lanes, and the lane width then stays 1 instead of dividing
  // by zero. Four lanes give a width of 0.25 and a side of 0.075.
  const float lanes = static_cast<float>(std::max(l.lanes, 0));
  const float laneWidth = 1.0f / std::max(lanes, 1.0f);
  const Vec3 base(color.r, color.g, color.b);
  const Vec3 band = base * (1.0f - l.bandDepth);
  const Vec3 paint = glm::mix(base, Vec3(1.0f), l.paintWhiteness);
  // Far beyond the surface: a line that is not there.
  constexpr float kNowhere = 1e4f;
  // What remains between the two insets; the edge line's half width is a fraction of it. An inset
  // of 0.05 leaves 0.9, so a half width of 0.01 is sent as 0.009.
  const float edgeWidth = 1.0f - 2.0f * l.edgeInset;
  const bool edges = l.edgeHalfWidth >= 1e-6f;
  // No lane line on a side: those are the edges' (none at all without lanes).
  const float side = lanes >= 1 ? 0.3f * laneWidth : 2.0f;
  // The order here is the contract with the indexed uniform calls below: a new value needs its
  // place in the array, the array's size and its own call.
  const std::array<float, 15> values = {
      l.dashesPerRepeat, l.bandsPerRepeat, band.r, band.g, band.b, paint.r, paint.g, paint.b,
      lanes, laneWidth, l.laneLineHalfWidth * laneWidth, side, l.dashFraction,
      edges ? 0.5f - l.edgeInset : kNowhere, l.edgeHalfWidth * edgeWidth};
  // Uniforms keep their values in the program between frames, so the comparison also holds across
  // frames, as long as they are set nowhere else. The flag forces the first send, when the zeros
  // in lookSent_ have not been sent.
  if (lookSentOnce_ && values == lookSent_) return;
  lookSent_ = values;
  lookSentOnce_ = true;
  glUniform2f(look_.repeats, values[0], values[1]);
  glUniform3f(look_.bandColor, values[2], values[3], values[4]);
  glUniform3f(look_.paint, values[5], values[6], values[7]);
  glUniform1f(look_.lanes, values[8]);
  glUniform1f(look_.laneWidth, values[9]);
  glUniform1f(look_.laneHalfWidth, values[10]);
  glUniform1f(look_.side, values[11]);
  glUniform1f(look_.dashFraction, values[12]);
  glUniform1f(look_.edgeOffset, values[13]);
  glUniform1f(look_.edgeHalfWidth, values[14]);
}

bool MeshPass::upload(const Mesh& mesh, GpuMesh& gpu) {
  // A bad index would read outside the buffer: such a mesh is not drawn.
  if (mesh.vertices.empty() || mesh.triangles.size() < 3 || !indicesInRange(mesh)) return false;
  const size_t n = mesh.vertices.size();
  // Normals or texture coordinates whose count differs from the vertices are ignored as a whole;
  // the mesh then gets upward normals or zero coordinates.
  const bool hasNormals = mesh.normals.size() == n, hasUv = mesh.uv.size() == n;
  scratch_.resize(n * kFloatsPerVertex);
  for (size_t i = 0; i < n; ++i) {
    float* v = &scratch_[i * kFloatsPerVertex];
    const Vec3 p = mesh.vertices[i];
    const Vec3 normal = hasNormals ? mesh.normals[i] : Vec3(0, 1, 0);
    const Vec2 uv = hasUv ? mesh.uv[i] : Vec2(0);
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
    v[3] = normal.x, v[4] = normal.y, v[5] = normal.z;
    v[6] = uv.x, v[7] = uv.y;
  }
  // A changed mesh keeps its GL objects and only has their contents replaced.
  if (gpu.vao.id() == 0) {
    gpu.vao = gl::makeVertexArray();
    gpu.vertices = gl::makeBuffer();
    gpu.indices = gl::makeBuffer();
  }
  glBindVertexArray(gpu.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
               scratch_.data(), GL_STATIC_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(shaders::kPosition);
  glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(shaders::kNormal);
  glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(shaders::kUv);
  glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(6 * sizeof(float)));
  // Bound while the vertex array is bound, which records it; the draw call relies on that and
  // binds no index buffer itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
               mesh.triangles.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  // The sphere encloses the bounding box: corners (0, 0, 0) and (2, 4, 4) give centre (1, 2, 2)
  // and radius 3.
  Vec3 low = mesh.vertices[0], high = mesh.vertices[0];
  for (const Vec3& p : mesh.vertices) low = glm::min(low, p), high = glm::max(high, p);
  gpu.centre = 0.5f * (low + high);
  gpu.radius = 0.5f * glm::length(high - low);
  gpu.version = mesh.version;
  gpu.vertexCount = n;
  // Drops indices that do not complete a triangle, so 8 become 6. upToDate rounds the same way;
  // otherwise such a mesh would look changed at every draw.
  gpu.indexCount = mesh.triangles.size() / 3 * 3;
  return true;
}

const MeshPass::GpuMesh* MeshPass::upToDate(const Mesh& mesh) {
  auto [it, added] = cache_.try_emplace(&mesh);
  GpuMesh& gpu = it->second;
  // The sizes are compared too: a new mesh may reuse a released one's address.
  const bool stale = added || gpu.version != mesh.version ||
                     gpu.vertexCount != mesh.vertices.size() ||
                     gpu.indexCount != mesh.triangles.size() / 3 * 3;
  // A failed upload removes the entry, including an older usable copy, so the mesh is checked
  // afresh the next time it is submitted.
  if (stale && !upload(mesh, gpu)) {
    cache_.erase(it);
    return nullptr;
  }
  // Marked before the view test, so a mesh that is submitted but out of sight keeps its copy.
  gpu.lastDrawn = frame_;
  return &gpu;
}

void MeshPass::releaseUnused() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastDrawn > kReleaseAfterFrames)
      it = cache_.erase(it);
    else
      ++it;
  }
}

int MeshPass::draw(const std::vector<MeshDraw>& meshes, const FrameContext& context) {
  // Advances even when the list is empty, so that idle copies still age and get released.
  ++frame_;
  int calls = 0;
  if (!meshes.empty()) {
    program_.use();
    lit_.apply(context);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(context.viewProjection));
    // The surface may be wound either way.
    glDisable(GL_CULL_FACE);
    for (const MeshDraw& draw : meshes) {
      if (draw.mesh == nullptr) continue;
      const GpuMesh* gpu = upToDate(*draw.mesh);
      if (gpu == nullptr || !inView(*gpu, draw.model, context)) continue;
      // A mesh without a material takes the default Color, and the tint multiplies either one,
      // alpha included.
      const Color base = draw.material ? draw.material->color : Color{};
      const Color c{base.r * draw.tint.r, base.g * draw.tint.g, base.b * draw.tint.b,
                    base.a * draw.tint.a};
      const bool translucent = c.a < 0.999f;
      if (translucent) {
        glEnable(GL_BLEND);
        // Translucent surfaces are still tested against depth but do not write it, so they do not
        // hide what is drawn behind them later. They are drawn in list order, without sorting.
        glDepthMask(GL_FALSE);
      }
      glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(draw.model));
      glUniform4f(color_, c.r, c.g, c.b, c.a);
      applyLook(draw.look, c);
      glBindVertexArray(gpu->vao.id());
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(gpu->indexCount), GL_UNSIGNED_INT,
                     nullptr);
      ++calls;
      if (translucent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
  }
  // Runs after the loop, so no copy is erased while the loop still holds a pointer to it.
  releaseUnused();
  return calls;
}

}  // namespace engine
