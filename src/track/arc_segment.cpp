#include "track/arc_segment.h"

#include <algorithm>
#include <cmath>

#include "track/vector_extensions.h"

namespace jelly {

using engine::Vec2;
using engine::Vec3;

namespace {

// Points computed from arc coordinates come back through WorldToArc with an
// error of a few millionths of a degree or unit; without these tolerances the
// very start of a segment (which wraps to just under 360) and its exact sides
// would fall off it. They are far below anything the game can see.
constexpr float kAngleTolerance = 1e-3f;   // degrees
constexpr float kRadialTolerance = 1e-4f;  // world units

Vec3 polarOffset(float degrees, float distance) {
  const float radians = degrees * engine::kDegToRad;
  return {distance * std::cos(radians), 0, distance * std::sin(radians)};
}

}  // namespace

// --- shape -------------------------------------------------------------------------------

void ArcSegment::Initialize() {
  // The start angle is handed in the unflipped sense; a flipped arc runs the
  // other way round its centre, and hands its end back in the unflipped sense.
  if (flipped) {
    startAngle = NormalizeAngle(-startAngle);
    endAngle = NormalizeAngle(-startAngle - angle);
  } else {
    startAngle = NormalizeAngle(startAngle);
    endAngle = NormalizeAngle(startAngle + angle);
  }
  center = GetCenter();
  totalDistance = radius * (angle / 180 * engine::kPi);
  endPos = ArcToWorld({startAngle + angle, radius});
}

void ArcSegment::ResetArc() {
  distanceOffset = 0;
  setOrigin({0, 0, 0});
  center = {0, 0, 0};
  startAngle = 0;
  endPos = {0, 0, 0};
  nextArc = engine::Ref<ArcSegment>();
}

float ArcSegment::NormalizeAngle(float a) {
  while (a < 0) a += 360;
  while (a >= 360) a -= 360;
  return a;
}

Vec3 ArcSegment::GetCenter() const {
  const float centerAngle = flipped ? -startAngle : startAngle + 180;
  return origin() + polarOffset(centerAngle, radius);
}

float ArcSegment::polarAngle(float t) const { return flipped ? 180 - t : t; }

Vec3 ArcSegment::origin() const { return transform().position(); }

void ArcSegment::setOrigin(Vec3 position) { transform().setPosition(position); }

// --- coordinates -------------------------------------------------------------------------

float ArcSegment::GetAngle(Vec3 offsetFromCenter) const {
  const float a = std::atan2(offsetFromCenter.z, offsetFromCenter.x) * engine::kRadToDeg;
  return flipped ? 180 - a : a;
}

ArcPoint ArcSegment::WorldToArc(Vec3 point) const {
  const Vec3 offset = VectorExtensions::getFlat(point) - VectorExtensions::getFlat(center);
  return {NormalizeAngle(GetAngle(offset)), glm::length(offset)};
}

Vec3 ArcSegment::ArcToWorld(const ArcPoint& p) const {
  return center + polarOffset(polarAngle(p.t), p.d) + Vec3(0, GetHeight(p.t), 0);
}

Vec3 ArcSegment::ArcToLocal(const ArcPoint& p) const {
  return center + polarOffset(polarAngle(p.t), p.d) + Vec3(0, GetLocalHeight(p.t), 0) - origin();
}

float ArcSegment::GetDistance(float t) const {
  return NormalizeAngle(t - startAngle) / angle * totalDistance + distanceOffset;
}

float ArcSegment::GetHeight(float t) const { return GetDistance(t) * slope; }

float ArcSegment::GetLocalHeight(float t) const { return slope * (GetDistance(t) - distanceOffset); }

bool ArcSegment::ContainsPoint(Vec3 point, float margin) const {
  const ArcPoint p = WorldToArc(point);
  float along = NormalizeAngle(p.t - startAngle);
  if (along > 360 - kAngleTolerance) along = 0;  // a hair before the start is the start
  if (along < 0 || along > angle + kAngleTolerance) return false;
  const float halfWidth = width * 0.5f + margin + kRadialTolerance;
  return radius - halfWidth <= p.d && p.d <= radius + halfWidth;
}

// --- surface -----------------------------------------------------------------------------

void ArcSegment::GenerateMesh() {
  const int rows = std::max(arcDivisions, 1) + 1;
  const int columns = std::clamp(widthDivisions, 1, kMaxWidthDivisions) + 1;
  fillSurface(rows, columns);
  fillTriangles(rows, columns);
  uploadSurface();
}

// A grid of rows along the centre line by columns across the road, in the
// segment's local space (the segment object is never rotated or scaled).
void ArcSegment::fillSurface(int rows, int columns) {
  vertices.clear();
  uv.clear();
  // The lanes are measured to the right of travel; right points away from the
  // centre on an unflipped arc and towards it on a flipped one.
  const float outward = flipped ? -1.0f : 1.0f;
  for (int i = 0; i < rows; ++i) {
    const float along = static_cast<float>(i) / (rows - 1);
    const float t = startAngle + angle * along;
    const float v = uvOffset + textureScale * totalDistance * along / kTrackDistancePerTextureRepeat;
    for (int j = 0; j < columns; ++j) {
      const float across = static_cast<float>(j) / (columns - 1);
      const float right = kRoadLeftEdge + (kRoadRightEdge - kRoadLeftEdge) * across;
      vertices.push_back(ArcToLocal({t, radius + outward * right}));
      uv.push_back({across, v});
    }
  }
}

// Two triangles per cell, wound so that they face up.
void ArcSegment::fillTriangles(int rows, int columns) {
  triangles.clear();
  const Vec3 acrossEdge = vertices[1] - vertices[0];
  const Vec3 alongEdge = vertices[columns] - vertices[0];
  const bool upwards = glm::cross(acrossEdge, alongEdge).y > 0;
  for (int i = 0; i + 1 < rows; ++i) {
    for (int j = 0; j + 1 < columns; ++j) {
      const int a = i * columns + j, b = a + 1, c = a + columns, d = c + 1;
      if (upwards) {
        triangles.insert(triangles.end(), {a, b, c, b, d, c});
      } else {
        triangles.insert(triangles.end(), {a, c, b, b, c, d});
      }
    }
  }
}

// The mesh is made once per segment object and rebuilt in place when the
// segment is laid again.
void ArcSegment::uploadSurface() {
  if (!mesh) mesh = std::make_shared<engine::Mesh>();
  mesh->vertices = vertices;
  mesh->uv = uv;
  mesh->normals.assign(vertices.size(), Vec3(0, 1, 0));
  mesh->triangles.assign(triangles.begin(), triangles.end());
  mesh->markChanged();

  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = &gameObject().AddComponent<engine::MeshRenderer>();
  renderer->shape = engine::MeshShape::Custom;
  renderer->mesh = mesh;
}

std::unique_ptr<engine::Component> ArcSegment::cloneComponent() const {
  auto copy = std::make_unique<ArcSegment>(*this);
  copy->mesh.reset();
  return copy;
}

}  // namespace jelly
