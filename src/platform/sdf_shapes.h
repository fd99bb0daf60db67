// Signed distance functions of simple 2D shapes (negative inside), the
// building blocks of the program-drawn icons. Shapes combine with min
// (union), max (intersection) and max(a, -b) (cut b out of a).
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

#include "platform/maths.h"

namespace engine::sdf {

inline float circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

inline float box(Vec2 p, Vec2 centre, Vec2 half, float corner = 0) {
  Vec2 q = glm::abs(p - centre) - half + Vec2(corner);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// A stroke of the given radius around the segment a-b (round ends).
inline float capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  Vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

// A ring of the given centre radius and half thickness.
inline float ring(Vec2 p, Vec2 centre, float radius, float halfThickness) {
  return std::abs(glm::length(p - centre) - radius) - halfThickness;
}

// The part of a ring whose direction from the centre lies within `halfAngle`
// (radians) of `direction` (radians, counter-clockwise from +x); round ends.
inline float arc(Vec2 p, Vec2 centre, float radius, float halfThickness, float direction,
                 float halfAngle) {
  Vec2 d = p - centre;
  float angle = std::atan2(d.y, d.x) - direction;
  angle = std::remainder(angle, 2 * kPi);
  if (std::abs(angle) <= halfAngle) return std::abs(glm::length(d) - radius) - halfThickness;
  float end = direction + (angle > 0 ? halfAngle : -halfAngle);
  Vec2 tip = centre + radius * Vec2(std::cos(end), std::sin(end));
  return glm::length(p - tip) - halfThickness;
}

// A closed polygon, convex or not (vertices in order).
inline float polygon(Vec2 p, std::span<const Vec2> v) {
  const size_t N = v.size();
  float d = glm::dot(p - v[0], p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = N - 1; i < N; j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

// An ellipse, approximated by a scaled circle (good near the outline, which
// is all an icon needs).
inline float ellipse(Vec2 p, Vec2 centre, Vec2 radii, float rotation = 0) {
  Vec2 d = p - centre;
  float c = std::cos(-rotation), s = std::sin(-rotation);
  d = Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
  return (glm::length(d / radii) - 1) * std::min(radii.x, radii.y);
}

inline Vec2 rotate(Vec2 p, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

inline float unite(std::initializer_list<float> d) { return std::min(d); }
inline float cut(float shape, float hole) { return std::max(shape, -hole); }

}  // namespace engine::sdf
