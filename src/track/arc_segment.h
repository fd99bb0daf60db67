// One piece of the endless track: a circular arc in the ground plane that
// turns left or right and descends at a constant slope. The segment is also
// the track's coordinate system: it converts between arc coordinates
// (ArcPoint) and world positions and gives the track distance and height.
//
// The segment's origin (its scene object's position) is the start of its
// centre line. In an unflipped arc the polar angle of parameter t around the
// centre is t; in a flipped arc it is 180 - t. t grows from startAngle to
// startAngle + angle in the direction of travel, so the heading at t is -t on
// an unflipped arc (turning left) and +t on a flipped one (turning right).
#pragma once

#include <memory>
#include <vector>

#include "platform/maths.h"
#include "platform/object.h"
#include "platform/render.h"
#include "track/arc_point.h"

namespace jelly {

class ArcSegment : public engine::ComponentOf<ArcSegment> {
 public:
  float radius = 20;                  // radius of the centre line
  float angle = 30;                   // span of the arc, degrees
  float width = 1.5f;                 // width used by ContainsPoint
  float startAngle = 0;               // t at the start, [0, 360) once initialised
  float endAngle = 0;                 // start angle (unflipped sense) for the next segment
  engine::Vec3 endPos{0, 0, 0};       // world position of the end of the centre line
  float totalDistance = 0;            // length of the centre line
  float distanceOffset = 0;           // track distance at the start of this arc
  float slope = 0;                    // height change per unit of track distance
  bool flipped = true;                // turns right instead of left

 private:
  engine::Vec3 center{0, 0, 0};       // centre of the arc, at the origin's height

 public:
  int arcDivisions = 48;              // surface divisions along the arc
  int widthDivisions = 400;           // surface divisions across (capped, see GenerateMesh)
  float uvOffset = 0;                 // texture offset along the track at the start, [0, 1)
  float textureScale = 1;             // texture repeats per kTrackDistancePerTextureRepeat
  std::shared_ptr<engine::Mesh> mesh; // this segment's own surface

 private:
  std::vector<engine::Vec3> vertices;
  std::vector<int> triangles;
  std::vector<engine::Vec2> uv;

 public:
  engine::Ref<ArcSegment> nextArc;    // the segment laid directly after this one

  // Track distance covered by one texture repeat at textureScale 1. It matches
  // the track manager's textureScale, so that each segment's uvOffset carries
  // on exactly where the previous segment's surface ended.
  static constexpr float kTrackDistancePerTextureRepeat = 120;
  // The drawn road, across the centre line (right of travel positive): the
  // lanes span -0.7..0.8, the road a little more.
  static constexpr float kRoadLeftEdge = -0.8f;
  static constexpr float kRoadRightEdge = 0.9f;
  // A flat road needs only a few columns; more only cost vertices.
  static constexpr int kMaxWidthDivisions = 6;

  // Completes the segment once its origin, radius, angle, width, startAngle,
  // slope and flipped are set: normalises the angles, finds the centre, the
  // length and the end point. Runs while distanceOffset is still 0.
  void Initialize();
  // Clears the placement for reuse; the shape fields keep their values.
  void ResetArc();
  // Builds (or rebuilds in place) the road surface from arcDivisions and uvOffset.
  void GenerateMesh();

  // Whether the world point lies on this segment, within `margin` of its sides.
  // Both ends and both sides are inclusive.
  bool ContainsPoint(engine::Vec3 point, float margin) const;
  // Parameter t of a horizontal offset from the centre (not normalised).
  float GetAngle(engine::Vec3 offsetFromCenter) const;
  // Arc coordinates of a world point; its height plays no part.
  ArcPoint WorldToArc(engine::Vec3 point) const;
  // World point of arc coordinates (callers use it for horizontal placement).
  engine::Vec3 ArcToWorld(const ArcPoint& p) const;
  // The same point relative to the origin, with the drop since this segment's start as height.
  engine::Vec3 ArcToLocal(const ArcPoint& p) const;
  // Track distance at parameter t (meant for parameters on the segment).
  float GetDistance(float t) const;
  // Track height at parameter t.
  float GetHeight(float t) const;
  // Height at t relative to this segment's start.
  float GetLocalHeight(float t) const;

  engine::Vec3 origin() const;
  void setOrigin(engine::Vec3 position);

  // A copy (from the template) builds its own surface instead of sharing the original's.
  std::unique_ptr<engine::Component> cloneComponent() const override;

 private:
  // Brings an angle into [0, 360).
  static float NormalizeAngle(float a);
  // World position of the centre for the current origin, startAngle and flip.
  engine::Vec3 GetCenter() const;
  // Polar angle around the centre (degrees) of parameter t.
  float polarAngle(float t) const;
  void fillSurface(int rows, int columns);
  void fillTriangles(int rows, int columns);
  void uploadSurface();
};

}  // namespace jelly
