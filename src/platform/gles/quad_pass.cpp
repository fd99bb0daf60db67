/*
 * Draws a QuadBatch as indexed triangles that sample the distance atlas. create() comes first and
 * records the vertex layout and index buffer in one vertex array; uploadAtlas() supplies the
 * texture. After that, upload() sends a batch's vertices and draw() can be called for several
 * ranges of it, each with its own matrix. The indices depend only on the number of quads, so they
 * are rewritten only when a batch outgrows them.
 */
#include "quad_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include "gles_shaders.h"

namespace engine {

bool QuadPass::create(std::string& error) {
  if (!program_.build(shaders::quadVertex().c_str(), shaders::quadFragment().c_str(), error))
    return false;
  matrix_ = program_.uniform("uMatrix");
  atlasSampler_ = program_.uniform("uAtlas");
  vao_ = gl::makeVertexArray();
  vertices_.create(GL_ARRAY_BUFFER);
  indices_ = gl::makeBuffer();
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  const GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(shaders::kPosition);
  glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(shaders::kUv);
  glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(shaders::kColor);
  // GL_TRUE maps the bytes 0..255 to 0..1 for the shader, so a colour takes four bytes instead of
  // four floats.
  glVertexAttribPointer(shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
  glEnableVertexAttribArray(shaders::kOutlineColor);
  glVertexAttribPointer(shaders::kOutlineColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, outline)));
  glEnableVertexAttribArray(shaders::kParams);
  glVertexAttribPointer(shaders::kParams, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, params)));
  // The element buffer binding belongs to the bound vertex array, so it is made before the unbind
  // and draw() need not repeat it. The buffer stays empty until ensureIndices() first fills it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
  glBindVertexArray(0);
  return true;
}

void QuadPass::uploadAtlas(const SdfAtlas& atlas) {
  atlas_ = gl::makeTexture();
  glBindTexture(GL_TEXTURE_2D, atlas_.id());
  // Rows are single bytes with no padding. Under the default alignment of 4, a level 510 texels
  // wide would be read as 512 bytes per row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED,
               GL_UNSIGNED_BYTE, atlas.pixels().data());
  // Two mip levels keep small text smooth. Every image's border texels read
  // "far outside", like the gutter between images, so halvings do not bleed.
  // They are halved here rather than by glGenerateMipmap, which costs a
  // software renderer as much as the rest of the start-up's GL work.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
  // Only sides divisible by 4 halve twice without a remainder: 1024x612 gives 512x306, then
  // 256x153. Other sizes are left to GL.
  if (atlas.width() % 4 == 0 && atlas.height() % 4 == 0) {
    int w = atlas.width(), h = atlas.height();
    std::vector<uint8_t> level = halveTexels(atlas.pixels(), w, h);
    for (int i = 1; i <= 2; ++i) {
      w /= 2, h /= 2;
      glTexImage2D(GL_TEXTURE_2D, i, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, level.data());
      // w and h already hold the size of the level just uploaded, which is the source size for the
      // next halving.
      if (i < 2) level = halveTexels(level, w, h);
    }
  } else {
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  // Back to GL's default, since this setting is global and would affect later uploads elsewhere.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The nearest level is read, not a blend of two: a distance field halves
  // cleanly, the edges look the same, and software GL samples half as much
  // for every pixel of every glyph.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void QuadPass::ensureIndices(size_t quads) {
  if (quads <= indexedQuads_) return;
  // Capacity starts at 256 quads and doubles, so a slowly growing batch seldom causes a rewrite:
  // 300 quads make room for 512.
  size_t grown = indexedQuads_ == 0 ? 256 : indexedQuads_;
  while (grown < quads) grown *= 2;
  indexScratch_.resize(grown * 6);
  for (size_t q = 0; q < grown; ++q) {
    const auto v = static_cast<uint32_t>(q * 4);
    // Two triangles sharing the diagonal from v to v + 2. Quad 1 starts at vertex 4 and gives 4,
    // 5, 6 and 4, 6, 7.
    const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    std::copy(quad, quad + 6, indexScratch_.begin() + static_cast<long>(q * 6));
  }
  // With the vertex array bound first, the element binding lands in it and not in whichever one
  // was bound before.
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
               indexScratch_.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  indexedQuads_ = grown;
}

void QuadPass::upload(const QuadBatch& batch) {
  // Covers the whole batch, so every range of it that draw() is given later has its indices.
  ensureIndices(batch.quadCount());
  vertices_.upload(batch.vertices().data(), batch.vertices().size() * sizeof(QuadVertex));
}

// The range counts quads and must lie within the batch last uploaded. With first 10 and count 3,
// drawing starts at index 60, byte 240, and takes 18 indices.
int QuadPass::draw(size_t first, size_t count, const Mat4& matrix) {
  if (count == 0) return 0;
  program_.use();
  glUniformMatrix4fv(matrix_, 1, GL_FALSE, glm::value_ptr(matrix));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_.id());
  glUniform1i(atlasSampler_, 0);
  glBindVertexArray(vao_.id());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(first * 6 * sizeof(uint32_t)));
  glBindVertexArray(0);
  return 1;
}

}  // namespace engine
