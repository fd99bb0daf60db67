// One single-channel texture of signed-distance images shared by the text
// glyphs and the program-drawn icons, so that an interface of text, icons and
// panels draws in one call. Each texel stores the distance to the shape's
// outline: kEdgeValue on the outline, larger inside, smaller outside, at
// kValuePerPixel per atlas pixel (so the field reaches kPaddingPixels out).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths.h"

namespace engine {

struct AtlasRegion {
  int x = 0, y = 0, width = 0, height = 0;   // atlas pixels, row 0 at the top
};

class SdfAtlas {
 public:
  static constexpr int kEdgeValue = 128;
  static constexpr float kValuePerPixel = 16.0f;
  static constexpr int kPaddingPixels = 8;
  // The stored value of the outline as a texture reads it (0..1).
  static constexpr float kEdgeSample = kEdgeValue / 255.0f;

  SdfAtlas() : SdfAtlas(0, 0) {}
  SdfAtlas(int width, int height);
  // An atlas made earlier: width x height texels, row 0 at the top.
  SdfAtlas(int width, int height, std::vector<uint8_t> pixels);

  // Reserves a block of width x height texels; false when the atlas is full.
  bool allocate(int width, int height, AtlasRegion& out);
  void set(const AtlasRegion& region, int x, int y, uint8_t value);
  uint8_t at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // Texture coordinates (u0, v0, u1, v1) of a region, v0 at its top row.
  Vec4 uv(const AtlasRegion& region) const;

  // Drops the rows below the last block (keeping the height a multiple of 4,
  // so that two halvings are exact). Texture coordinates taken before change:
  // take them again from the regions.
  void cropToUsed();

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  // Free blocks are kept apart by a gutter so that filtering never reads a
  // neighbour's texels.
  static constexpr int kGutter = 2;
  int width_, height_;
  std::vector<uint8_t> pixels_;
  int shelfX_ = kGutter, shelfY_ = kGutter, shelfHeight_ = 0;
};

// The next smaller mip level: each texel the mean of a 2x2 block (rounded),
// for even width and height.
std::vector<uint8_t> halveTexels(const std::vector<uint8_t>& texels, int width, int height);

// The stored value for a signed distance in atlas pixels (negative inside).
uint8_t encodeSignedDistance(float distancePixels);

}  // namespace engine
