// The yardstick for the game's frame: a bare program that draws the game's
// own picture of one frame with the least work. It takes a frame the game
// gathered and replays it, frame after frame, with no logic and no
// gathering:
//   - every cube in view (one by one, in standing groups, in moving
//     figures) placed in the world once, wobble and all, each of the game's
//     cube batches one buffer drawn with the game's cube fragment shader, in
//     the game's order (opaque near to far, translucent far to near, the
//     cubes of a translucent batch nearest first with their depth written);
//   - the road's meshes placed in the world in one mesh per look, drawn with
//     the game's road shaders;
//   - the sky and the particles by the game's own passes;
//   - the interface and the 3D texts drawn once by the game's renderer into
//     a layer, and each frame composed over the tiles it covers.
// So it draws the same picture (within rounding) that the game draws, and
// its time is what that picture costs on this GL. Header only, for the
// benchmarks.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/gles/figure_pass.h"
#include "platform/gles/frame_context.h"
#include "platform/gles/gl.h"
#include "platform/gles/gl_objects.h"
#include "platform/gles/gles_shaders.h"
#include "platform/gles/merged_cubes_pass.h"
#include "platform/gles/mesh_pass.h"
#include "platform/gles/particle_pass.h"
#include "platform/gles/sky_pass.h"
#include "platform/render_frame.h"

namespace bench {

class SamePicture {
 public:
  bool create(std::string& error) {
    if (!merged_.create(error) || !meshes_.create(error) || !sky_.create(error) || !particles_.create(error))
      return false;
    if (!layerProgram_.build(kLayerVertex, kLayerFragment, error)) return false;
    layerTexture_ = engine::gl::makeTexture();
    layerVao_ = engine::gl::makeVertexArray();
    layerTiles_ = engine::gl::makeBuffer();
    return true;
  }

  // Takes `frame` to replay. `game` is the game's renderer: it draws the
  // interface layer (twice, over black and over white, which gives each
  // pixel's colour and coverage).
  void take(const engine::RenderFrame& frame, engine::RendererBackend& game) {
    frame_ = frame;
    context_ = engine::FrameContext::from(frame);
    width_ = frame.width, height_ = frame.height;
    mirrored_ = glm::determinant(glm::mat3(frame.view)) < 0;
    placeCubes(frame);
    placeRoad(frame);
    takeLayer(frame, game);
  }

  // One frame of the picture (present is the caller's).
  void draw() {
    glViewport(0, 0, width_, height_);
    glClearColor(frame_.fogColor.r, frame_.fogColor.g, frame_.fogColor.b, 1);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(mirrored_ ? GL_CW : GL_CCW);
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    drawCubes(false);
    meshes_.draw(road_, context_);
    sky_.draw(frame_, context_);
    glEnable(GL_BLEND);
    particles_.draw(frame_.particles, context_);
    glDepthMask(GL_FALSE);
    drawCubes(true);
    drawLayer();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  int cubeDraws() const { return static_cast<int>(cubes_.size()); }
  int layerTiles() const { return tileCount_; }

 private:
  // One of the game's cube batches, placed in the world in drawing order.
  struct Placed {
    // The batch's material without its wobble (the vertices have it), a
    // copy of its own so the pass keeps each batch's mesh apart.
    engine::Material material;
    bool writesDepth = false;   // a translucent batch or figure (not a standing set)
    engine::MergedCubes cubes;
    engine::MergedCubesDraw draw;
    engine::MergedSet set;
    float distance2 = 0;
  };

  static float largestScale(const engine::Mat4& m) {
    return std::sqrt(std::max({glm::dot(engine::Vec3(m[0]), engine::Vec3(m[0])),
                               glm::dot(engine::Vec3(m[1]), engine::Vec3(m[1])),
                               glm::dot(engine::Vec3(m[2]), engine::Vec3(m[2]))}));
  }
  static engine::Vec3 inverseScale2(const engine::Mat4& m) {
    return 1.0f / glm::max(engine::Vec3(glm::dot(engine::Vec3(m[0]), engine::Vec3(m[0])),
                                        glm::dot(engine::Vec3(m[1]), engine::Vec3(m[1])),
                                        glm::dot(engine::Vec3(m[2]), engine::Vec3(m[2]))),
                           engine::Vec3(1e-8f));
  }
  float phaseAt(engine::Vec3 p) const { return frame_.time * 5.0f + glm::dot(p, engine::Vec3(2.3f, 3.1f, 1.7f)); }
  // The merged surfaces' ripple, as the game's vertex shader moves them.
  engine::Vec3 ripple(engine::Vec3 world, float wobble) const {
    const float phase = phaseAt(world);
    return world + wobble * engine::Vec3(0.25f * std::sin(phase * 0.7f + 1.3f), 0.5f * std::sin(phase), 0);
  }

  static void addVertex(engine::MergedCubes& out, engine::Vec3 p, engine::Vec3 n, const float tint[4]) {
    out.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {tint[0], tint[1], tint[2], tint[3]}});
  }
  static void addIndices(engine::MergedCubes& out, const engine::MergedCubes& from, uint32_t base) {
    for (uint32_t i : from.indices) out.indices.push_back(base + i);
  }

  // A cube's faces as the game's instanced cube draws them, squashed and
  // swayed by the wobble about its own centre.
  void placeCube(engine::MergedCubes& out, engine::Mat4 model, const engine::Color& tint, float wobble) const {
    if (glm::determinant(glm::mat3(model)) < 0) model[0] = -model[0];
    const float phase = phaseAt(engine::Vec3(model[3]));
    const float squash = std::sin(phase) * wobble;
    const engine::Vec3 normalScale = inverseScale2(model);
    const float t[4] = {tint.r, tint.g, tint.b, tint.a};
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (const engine::MergedVertex& v : unitCube_.vertices) {
      engine::Vec3 local(v.position[0], v.position[1], v.position[2]);
      local.y *= 1 + squash;
      local.x *= 1 - 0.5f * squash, local.z *= 1 - 0.5f * squash;
      local.x += std::sin(phase * 0.7f + 1.3f) * wobble * 0.5f * local.y;
      const engine::Vec3 n = glm::mat3(model) * (engine::Vec3(v.normal[0], v.normal[1], v.normal[2]) * normalScale);
      addVertex(out, engine::Vec3(model * engine::Vec4(local, 1)), n, t);
    }
    addIndices(out, unitCube_, base);
  }

  // A merged mesh's faces placed by `model` and rippled; `instanced` as the
  // moving figures' shader turns normals, else as the standing groups' pass.
  void placeMerged(engine::MergedCubes& out, const engine::MergedCubesDraw& draw) const {
    const engine::MergedCubes& cubes = *draw.cubes;
    const float wobble = (cubes.material ? cubes.material->wobble : 0) * cubes.cubeSize;
    const glm::mat3 standing = glm::transpose(glm::inverse(glm::mat3(draw.model)));
    const engine::Vec3 movingScale = inverseScale2(draw.model);
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (const engine::MergedVertex& v : cubes.vertices) {
      const engine::Vec3 p(v.position[0], v.position[1], v.position[2]);
      const engine::Vec3 n(v.normal[0], v.normal[1], v.normal[2]);
      const engine::Vec3 world = ripple(engine::Vec3(draw.model * engine::Vec4(p, 1)), wobble);
      addVertex(out, world, draw.moving ? glm::mat3(draw.model) * (n * movingScale) : standing * n, v.tint);
    }
    // In the order the game draws a figure's faces.
    if (draw.moving)
      for (uint32_t i : engine::broadFacesFirst(cubes)) out.indices.push_back(base + i);
    else
      addIndices(out, cubes, base);
  }

  Placed& newPlaced(const engine::Material* material, bool translucent, bool writesDepth) {
    Placed& p = *cubes_.emplace_back(std::make_unique<Placed>());
    p.material = material ? *material : engine::plainWhite();
    p.material.wobble = 0;   // placed with the wobble already: the pass adds none
    p.cubes.material = &p.material;
    p.cubes.translucent = translucent;
    p.writesDepth = translucent && writesDepth;
    return p;
  }
  void finish(Placed& p, engine::Vec3 centre) {
    static uint64_t version = 1ull << 60;
    p.cubes.version = ++version;
    p.draw = {&p.cubes, engine::Mat4(1.0f), false};
    p.set = {p.cubes.material, 1, p.cubes.translucent, {&p.draw}};
    const engine::Vec3 d = centre - context_.cameraPosition;
    p.distance2 = glm::dot(d, d);
  }

  void placeCubes(const engine::RenderFrame& frame) {
    cubes_.clear();
    if (unitCube_.vertices.empty())
      unitCube_ = engine::mergeOuterFaces({{engine::Mat4(1.0f), nullptr, engine::Color{}}}).front();
    for (const engine::CubeBatch& batch : frame.cubes) placeBatch(batch);
    placeGroups(frame, false);
    placeGroups(frame, true);
    std::stable_sort(cubes_.begin(), cubes_.end(), [](const auto& a, const auto& b) {
      if (a->cubes.translucent != b->cubes.translucent) return !a->cubes.translucent;
      return a->cubes.translucent ? a->distance2 > b->distance2 : a->distance2 < b->distance2;
    });
  }

  void placeBatch(const engine::CubeBatch& batch) {
    const engine::Material& material = batch.material ? *batch.material : engine::plainWhite();
    bool translucent = material.color.a < 0.999f;
    std::vector<std::pair<float, size_t>> visible;
    engine::Vec3 centreSum(0);
    for (size_t i = 0; i < std::min(batch.models.size(), batch.tints.size()); ++i) {
      const engine::Mat4& m = batch.models[i];
      if (!context_.visible(engine::Vec3(m[3]), 0.87f * largestScale(m) * (1 + std::abs(material.wobble)))) continue;
      const engine::Vec3 d = engine::Vec3(m[3]) - context_.cameraPosition;
      visible.push_back({glm::dot(d, d), i});
      centreSum += engine::Vec3(m[3]);
      if (batch.tints[i].a < 0.999f) translucent = true;
    }
    if (visible.empty()) return;
    if (translucent) std::stable_sort(visible.begin(), visible.end());
    Placed& p = newPlaced(batch.material, translucent, true);
    for (const auto& [distance2, i] : visible) placeCube(p.cubes, batch.models[i], batch.tints[i], material.wobble);
    finish(p, centreSum / static_cast<float>(visible.size()));
  }

  // The standing groups in sets of one material and cube size (translucent
  // ones farthest first), or the moving figures, each figure's instances
  // nearest first.
  void placeGroups(const engine::RenderFrame& frame, bool moving) {
    struct Entry {
      float distance2;
      engine::Vec3 centre;
      const engine::MergedCubesDraw* draw;
    };
    std::vector<std::vector<Entry>> sets;
    std::vector<const engine::MergedCubes*> firstOfSet;
    for (const engine::MergedCubesDraw& draw : frame.mergedCubes) {
      if (draw.moving != moving) continue;
      const engine::MergedCubes& c = *draw.cubes;
      const engine::Vec3 centre = engine::Vec3(draw.model * engine::Vec4(c.centre, 1));
      const float wobble = std::abs(c.material ? c.material->wobble : 0) * c.cubeSize;
      if (!context_.visible(centre, largestScale(draw.model) * (c.radius + wobble))) continue;
      size_t set = 0;
      while (set < sets.size() && !sameSet(*firstOfSet[set], c, moving)) ++set;
      if (set == sets.size()) sets.emplace_back(), firstOfSet.push_back(&c);
      const engine::Vec3 d = centre - context_.cameraPosition;
      sets[set].push_back({glm::dot(d, d), centre, &draw});
    }
    for (size_t s = 0; s < sets.size(); ++s) {
      const bool farFirst = firstOfSet[s]->translucent && !moving;
      std::stable_sort(sets[s].begin(), sets[s].end(), [farFirst](const Entry& a, const Entry& b) {
        return farFirst ? a.distance2 > b.distance2 : a.distance2 < b.distance2;
      });
      Placed& p = newPlaced(firstOfSet[s]->material, firstOfSet[s]->translucent, moving);
      engine::Vec3 centreSum(0);
      for (const Entry& e : sets[s]) placeMerged(p.cubes, *e.draw), centreSum += e.centre;
      finish(p, centreSum / static_cast<float>(sets[s].size()));
    }
  }
  static bool sameSet(const engine::MergedCubes& a, const engine::MergedCubes& b, bool moving) {
    if (a.material != b.material || a.cubeSize != b.cubeSize || a.translucent != b.translucent) return false;
    return !moving || (a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
                       std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(a.vertices[0])) == 0);
  }

  void drawCubes(bool translucent) {
    bool begun = false;
    for (const auto& p : cubes_) {
      if (p->cubes.translucent != translucent) continue;
      if (!begun) merged_.begin(context_), begun = true;
      if (p->writesDepth) glDepthMask(GL_TRUE);
      merged_.draw(p->set);
      if (p->writesDepth) glDepthMask(GL_FALSE);
    }
    if (translucent) merged_.end();
  }

  // The road: each look's meshes in one mesh, placed in the world.
  void placeRoad(const engine::RenderFrame& frame) {
    roadMeshes_.clear();
    road_.clear();
    for (const engine::MeshDraw& d : frame.meshes) {
      if (!d.mesh) continue;
      engine::MeshDraw* into = nullptr;
      for (engine::MeshDraw& r : road_)
        if (r.material == d.material && r.look == d.look && r.tint == d.tint) into = &r;
      if (!into) {
        roadMeshes_.push_back(std::make_unique<engine::Mesh>());
        road_.push_back({roadMeshes_.back().get(), d.material, engine::Mat4(1.0f), d.tint, d.look});
        into = &road_.back();
      }
      engine::Mesh& m = *roadMeshes_[static_cast<size_t>(into - road_.data())];
      const auto base = static_cast<uint32_t>(m.vertices.size());
      const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(d.model)));
      for (size_t i = 0; i < d.mesh->vertices.size(); ++i) {
        m.vertices.push_back(engine::Vec3(d.model * engine::Vec4(d.mesh->vertices[i], 1)));
        m.normals.push_back(i < d.mesh->normals.size() ? normals * d.mesh->normals[i] : engine::Vec3(0, 1, 0));
        m.uv.push_back(i < d.mesh->uv.size() ? d.mesh->uv[i] : engine::Vec2(0));
      }
      for (uint32_t index : d.mesh->triangles) m.triangles.push_back(base + index);
    }
    for (auto& m : roadMeshes_) m->markChanged();
  }

  // The interface layer: the game's renderer draws the frame's interface
  // and 3D texts alone over black and over white; where a pixel reads b
  // over black and w over white its coverage is 1 - (w - b) and b its
  // colour already multiplied by it.
  void takeLayer(const engine::RenderFrame& frame, engine::RendererBackend& game) {
    engine::RenderFrame overlay = frame;
    overlay.cubes.clear(), overlay.mergedCubes.clear(), overlay.meshes.clear(), overlay.particles.clear();
    overlay.sky.deepening = 0;
    overlay.sceneScale = 1;
    std::vector<uint8_t> overBlack, overWhite;
    int w = 0, h = 0;
    overlay.fogColor = {0, 0, 0, 1};
    game.draw(overlay);
    game.readPixels(w, h, overBlack);
    overlay.fogColor = {1, 1, 1, 1};
    game.draw(overlay);
    game.readPixels(w, h, overWhite);
    std::vector<uint8_t> layer(overBlack.size());
    for (size_t i = 0; i + 3 < layer.size(); i += 4) {
      const int coverage = 255 - std::clamp(int(overWhite[i + 1]) - int(overBlack[i + 1]), 0, 255);
      layer[i] = overBlack[i], layer[i + 1] = overBlack[i + 1], layer[i + 2] = overBlack[i + 2];
      layer[i + 3] = static_cast<uint8_t>(coverage);
    }
    glBindTexture(GL_TEXTURE_2D, layerTexture_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, layer.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The tiles with any coverage, two triangles each, in pixels.
    std::vector<float> corners;
    for (int ty = 0; ty < h; ty += kTile)
      for (int tx = 0; tx < w; tx += kTile) {
        bool covered = false;
        for (int y = ty; y < std::min(h, ty + kTile) && !covered; ++y)
          for (int x = tx; x < std::min(w, tx + kTile) && !covered; ++x)
            covered = layer[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0;
        if (!covered) continue;
        const float x0 = float(tx), y0 = float(ty), x1 = float(std::min(w, tx + kTile)), y1 = float(std::min(h, ty + kTile));
        corners.insert(corners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
      }
    tileCount_ = static_cast<int>(corners.size() / 12);
    glBindVertexArray(layerVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, layerTiles_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    layerSize_ = {w, h};
  }

  void drawLayer() {
    if (tileCount_ == 0) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    layerProgram_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, layerTexture_.id());
    glUniform1i(layerProgram_.uniform("uLayer"), 0);
    glUniform2f(layerProgram_.uniform("uSize"), float(layerSize_.x), float(layerSize_.y));
    glBindVertexArray(layerVao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 6 * tileCount_);
    glBindVertexArray(0);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  }

  static constexpr int kTile = 32;
  static constexpr const char* kLayerVertex = R"(#version 300 es
layout(location = 0) in vec2 aPixel;
uniform vec2 uSize;
out vec2 vUv;
void main() {
  vUv = aPixel / uSize;
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";
  static constexpr const char* kLayerFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uLayer;
out vec4 fragColor;
void main() { fragColor = texture(uLayer, vUv); }
)";

  engine::RenderFrame frame_;
  engine::FrameContext context_;
  int width_ = 0, height_ = 0;
  bool mirrored_ = false;
  engine::MergedCubes unitCube_;
  std::vector<std::unique_ptr<Placed>> cubes_;
  std::vector<std::unique_ptr<engine::Mesh>> roadMeshes_;
  std::vector<engine::MeshDraw> road_;
  engine::MergedCubesPass merged_;
  engine::MeshPass meshes_;
  engine::SkyPass sky_;
  engine::ParticlePass particles_;
  engine::gl::Program layerProgram_;
  engine::gl::Texture layerTexture_;
  engine::gl::VertexArray layerVao_;
  engine::gl::Buffer layerTiles_;
  glm::ivec2 layerSize_{0};
  int tileCount_ = 0;
};

}  // namespace bench
