#include "content/app_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/sdf_shapes.h"

namespace jelly {

namespace {

using engine::Color;
using engine::Vec2;

// The picture, one letter a cube, top row first: W a wall cube, J a cube of the
// jelly, which stands in the wall's gap in the shape of the T figure.
constexpr std::array<std::string_view, 5> kPicture = {
    "WWWWW",
    "WWWWW",
    "WWJWW",
    "WJJJW",
    "WWWWW",
};
constexpr int kCubes = 5;

// The colours of the first level: its walls, its jelly, and the mortar
// between cubes (the gaps read as a darker line at every size).
constexpr Color kWall{0x28 / 255.0f, 0xBD / 255.0f, 0x77 / 255.0f, 1};
constexpr Color kJelly{0x0D / 255.0f, 0x06 / 255.0f, 0xF9 / 255.0f, 1};
constexpr Color kMortar{0.06f, 0.18f, 0.12f, 1};

// The picture spans [-1, 1] both ways, y up: a rounded square that the cubes
// fill, each cube a rounded square in its cell with a thin gap around it.
constexpr float kTileCorner = 0.36f;
constexpr float kCell = 2.0f / kCubes;
constexpr float kCubeHalf = kCell * 0.44f;
constexpr float kCubeCorner = kCell * 0.14f;

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Coverage of a shape at distance d for a pixel `pixel` wide: a one-pixel ramp.
float coverage(float d, float pixel) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); }

// The colour at p: the cube of its cell, lit from above, over the mortar.
Color colourAt(Vec2 p, float pixel) {
  const int column = std::clamp(static_cast<int>((p.x + 1) / kCell), 0, kCubes - 1);
  const int row = std::clamp(static_cast<int>((1 - p.y) / kCell), 0, kCubes - 1);
  const Vec2 centre{-1 + (column + 0.5f) * kCell, 1 - (row + 0.5f) * kCell};
  const Color body = kPicture[row][column] == 'J' ? kJelly : kWall;
  // Lighter towards the top of each cube, darker towards its bottom.
  const float height = (p.y - centre.y) / kCubeHalf;
  const Color lit = height > 0 ? mix(body, {1, 1, 1, 1}, 0.22f * height) : mix(body, {0, 0, 0, 1}, -0.18f * height);
  const float cube = engine::sdf::box(p, centre, Vec2(kCubeHalf), kCubeCorner);
  return mix(kMortar, lit, coverage(cube, pixel));
}

}  // namespace

std::vector<uint8_t> drawAppIcon(int size) {
  if (size < 1) return {};
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  const float pixel = 2.0f / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p{-1 + (x + 0.5f) * pixel, 1 - (y + 0.5f) * pixel};
      Color c = colourAt(p, pixel);
      c.a = coverage(engine::sdf::box(p, {0, 0}, Vec2(1 - pixel * 0.5f), kTileCorner), pixel);
      uint8_t* out = &pixels[(static_cast<size_t>(y) * size + x) * 4];
      for (int i = 0; i < 4; ++i) {
        const float channel = i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
        out[i] = static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
      }
    }
  }
  return pixels;
}

}  // namespace jelly
