#include "maths.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine {

Quat angleAxis(float degrees, Vec3 axis) {
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat yaw(float degrees) { return angleAxis(degrees, Vec3(0, 1, 0)); }

Quat euler(Vec3 d) {
  // Applied z first, then x, then y: q = qy * qx * qz. A turn about y alone
  // (the items' spin, every frame) skips the two identity factors, which
  // leave the product unchanged.
  if (d.x == 0 && d.z == 0) return yaw(d.y);
  return yaw(d.y) * angleAxis(d.x, Vec3(1, 0, 0)) * angleAxis(d.z, Vec3(0, 0, 1));
}

static float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vec3 eulerAngles(Quat q) {
  // Decompose R = Ry(y) * Rx(x) * Rz(z).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm matrices are column-major: m[col][row].
  const float sinX = -m[2][1];
  float x, y, z;
  if (std::fabs(sinX) < 0.9999f) {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold z into y
    x = sinX > 0 ? kPi / 2 : -kPi / 2;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> parseHtmlColor(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], 1.0f};
}

float headingOf(Quat q) {
  const Vec3 f = q * Vec3(0, 0, 1);
  return std::atan2(f.x, f.z) * kRadToDeg;
}

}  // namespace engine

namespace engine {

float relativeLuminance(Color c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrastRatio(Color a, Color b) {
  const float la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace engine
