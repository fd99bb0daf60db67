/*
 * Packs many small distance images into one texture and prepares its texels for upload. A block is
 * reserved with allocate(), filled through set() and addressed in the texture through uv(). The
 * shelf position and height are the packer's only state: allocate() advances them and cropToUsed()
 * derives the used height from them. Two free functions supply the stored distance values and the
 * smaller mip levels.
 */
#include "sdf_atlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

SdfAtlas::SdfAtlas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {}

SdfAtlas::SdfAtlas(int width, int height, std::vector<uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  // Makes the vector match the stated size whatever was passed in, since at() and set() index
  // without checking it. Added texels are 0, which means far outside a shape.
  pixels_.resize(static_cast<size_t>(width) * height, 0);
  shelfY_ = height_;   // full: an atlas made earlier takes no more blocks
}

void SdfAtlas::cropToUsed() {
  // Rounds up to a multiple of 4: a shelf at row 2 with a block 41 high ends at 45 with its gutter
  // and gives 48. The min keeps the atlas from growing.
  const int used = std::min(height_, (shelfY_ + shelfHeight_ + kGutter + 3) / 4 * 4);
  height_ = used;
  pixels_.resize(static_cast<size_t>(width_) * height_);
}

// A shelf packer: blocks fill a row left to right; a block that does not fit
// starts a new row under the tallest block of the current one.
bool SdfAtlas::allocate(int width, int height, AtlasRegion& out) {
  // A block too wide for an empty row is refused here, before it can close the current shelf for
  // nothing.
  if (width <= 0 || height <= 0 || width + 2 * kGutter > width_) return false;
  if (shelfX_ + width + kGutter > width_) {
    shelfY_ += shelfHeight_ + kGutter;
    shelfX_ = kGutter;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + kGutter > height_) return false;
  out = AtlasRegion{shelfX_, shelfY_, width, height};
  shelfX_ += width + kGutter;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

void SdfAtlas::set(const AtlasRegion& region, int x, int y, uint8_t value) {
  // Coordinates are relative to the region, and writes outside it are dropped, so a shape cannot
  // spill into its neighbours.
  if (x < 0 || y < 0 || x >= region.width || y >= region.height) return;
  pixels_[static_cast<size_t>(region.y + y) * width_ + region.x + x] = value;
}

Vec4 SdfAtlas::uv(const AtlasRegion& region) const {
  return {static_cast<float>(region.x) / width_, static_cast<float>(region.y) / height_,
          static_cast<float>(region.x + region.width) / width_,
          static_cast<float>(region.y + region.height) / height_};
}

// The 2 added before dividing rounds to nearest: a block summing to 10 has the mean 2.5 and gives
// 3. The sum is formed in int, so four bytes cannot overflow.
std::vector<uint8_t> halveTexels(const std::vector<uint8_t>& texels, int width, int height) {
  const int w = width / 2, h = height / 2;
  std::vector<uint8_t> half(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const uint8_t* top = &texels[static_cast<size_t>(2 * y) * width];
    const uint8_t* bottom = top + width;
    for (int x = 0; x < w; ++x)
      half[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(
          (top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1] + 2) / 4);
  }
  return half;
}

uint8_t encodeSignedDistance(float distancePixels) {
  float value = SdfAtlas::kEdgeValue - distancePixels * SdfAtlas::kValuePerPixel;
  // On the outline this gives 128, and 8 pixels outside gives 0. Eight pixels inside would be 256,
  // so the clamp must come before the cast or the value would wrap to 0.
  return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace engine
