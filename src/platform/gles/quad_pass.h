// Draws ranges of a QuadBatch with the signed-distance atlas bound.
#pragma once

#include <string>
#include <vector>

#include "gl_objects.h"
#include "quad_batch.h"

namespace engine {

class QuadPass {
 public:
  bool create(std::string& error);
  // Uploads the atlas texels (a single-channel texture with mipmaps).
  void uploadAtlas(const SdfAtlas& atlas);
  // Sends the batch's vertices; then draw() its ranges.
  void upload(const QuadBatch& batch);
  // One draw call for `count` quads from `first`, with the given matrix.
  int draw(size_t first, size_t count, const Mat4& matrix);

 private:
  void ensureIndices(size_t quads);

  gl::Program program_;
  GLint matrix_ = -1, atlasSampler_ = -1;
  gl::Texture atlas_;
  gl::VertexArray vao_;
  gl::StreamBuffer vertices_;
  gl::Buffer indices_;
  size_t indexedQuads_ = 0;
  std::vector<uint32_t> indexScratch_;
};

}  // namespace engine
