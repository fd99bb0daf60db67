// The arc segment as the track's coordinate system: angles and flips, the
// conversions between arc and world coordinates, distance and height, the
// point test and the generated road surface.
#include <set>

#include "track_test_support.h"

using namespace tracktest;
using engine::Vec3;
using jelly::ArcPoint;
using jelly::ArcSegment;

namespace {

// Checks the arithmetic that turns an angle and a distance from the centre into a place on the
// track, and back. laySegment builds one segment on a bare scene, and the tests probe it by round
// trips: a point goes out through ArcToWorld and is judged by WorldToArc, ContainsPoint or a
// chord's heading. Most cases run both unflipped and flipped, since a flip changes the sense in
// which angles are read. RoadSurfaceTest adds GenerateMesh on top, which needs the shape and the
// Initialize call to come first.
class ArcSegmentTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loadScene([] {});
  }

  // A segment as the track manager lays one: shape set, then Initialize.
  ArcSegment& laySegment(Vec3 origin, float startAngle, bool flipped, float distanceOffset = 0) {
    engine::GameObject obj = engine::CreateObject("Arc");
    auto& arc = obj.AddComponent<ArcSegment>();
    obj.AddComponent<engine::MeshRenderer>();
    arc.setOrigin(origin);
    // Radius 20 and 30 degrees give a length of 20 * 30 * pi / 180 = 10.471975, and slope -0.08
    // makes that a drop of 0.837758. kSegmentLength and kSegmentDrop hold for these numbers only,
    // so change them together.
    arc.radius = 20;
    arc.angle = 30;
    arc.width = 1.5f;
    arc.slope = -0.08f;
    arc.startAngle = startAngle;
    // The flip must be in place before Initialize, which reads startAngle according to it and
    // overwrites it with the segment's own start.
    arc.flipped = flipped;
    arc.Initialize();
    arc.distanceOffset = distanceOffset;
    return arc;
  }
};

// Flattens both points first, so a wrong height passes here; callers that care about height check
// y on its own.
void expectHorizontallyNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(horizontalDistance(actual, expected), 0, tolerance)
      << what << ": (" << actual.x << ", " << actual.z << ") vs (" << expected.x << ", " << expected.z << ")";
}

// On a flipped segment the given angle is negated for the start, and the end is negated again when
// handed on. Given 30 flipped, the start is -30, so 330; the end is 330 + 30 = 360, handed on as
// 0. Given -30 flipped, the start is 30 and the end -(30 + 30), so 300.
TEST_F(ArcSegmentTest, InitializeNormalisesTheStartAndHandsOnTheEndInTheUnflippedSense) {
  struct Case {
    bool flipped;
    float givenStart;
    float startAngle;
    float endAngle;
  };
  const Case cases[] = {
      // flipped  given   start   end
      {false,        0,      0,    30},
      {true,         0,      0,   330},
      {true,        30,    330,     0},
      {false,      -30,    330,     0},
      {false,      360,      0,    30},
      {false,      345,    345,    15},
      {true,       -30,     30,   300},
      {true,       720,      0,   330},
  };
  for (const Case& c : cases) {
    ArcSegment& arc = laySegment({0, 0, 0}, c.givenStart, c.flipped);
    const std::string what = "flipped " + std::to_string(c.flipped) + " start " + std::to_string(c.givenStart);
    EXPECT_NEAR(arc.startAngle, c.startAngle, 1e-4) << what;
    EXPECT_NEAR(arc.endAngle, c.endAngle, 1e-4) << what;
    // The range is checked apart from the value because the 1e-4 tolerance would accept -0.00005
    // where 0 is expected.
    EXPECT_GE(arc.startAngle, 0) << what;
    EXPECT_LT(arc.startAngle, 360) << what;
    EXPECT_GE(arc.endAngle, 0) << what;
    EXPECT_LT(arc.endAngle, 360) << what;
    EXPECT_NEAR(arc.totalDistance, kSegmentLength, 1e-5) << what;
  }
}

TEST_F(ArcSegmentTest, CentreLineRunsFromTheOriginToTheEndPointInBothSenses) {
  // The second origin is non-zero on every axis, so a conversion that dropped the origin would
  // fail.
  const Vec3 origins[] = {{0, 0, 0}, {13.5f, -4.2f, -7.25f}};
  const float starts[] = {0, 30, 95, 200, 345};
  for (const Vec3 origin : origins)
    for (const float start : starts)
      for (const bool flipped : {false, true}) {
        ArcSegment& arc = laySegment(origin, start, flipped);
        const std::string what = "start " + std::to_string(start) + (flipped ? " flipped" : "");
        expectHorizontallyNear(arc.ArcToWorld({arc.startAngle, arc.radius}), origin, 1e-4f, what + " start");
        // The angle is passed on without reduction: an unflipped start of 345 asks for 375, so
        // ArcToWorld has to accept values past 360.
        expectHorizontallyNear(arc.ArcToWorld({arc.startAngle + arc.angle, arc.radius}), arc.endPos, 1e-4f,
                               what + " end");
        EXPECT_NEAR(arc.endPos.y, origin.y - kSegmentDrop, 1e-5) << what;
        // The chord of a 30-degree arc of radius 20.
        EXPECT_NEAR(horizontalDistance(arc.endPos, origin), 2 * 20 * std::sin(15 * engine::kDegToRad), 1e-4)
            << what;
      }
}

TEST_F(ArcSegmentTest, HeadingIsMinusTUnflippedAndPlusTFlippedAndTheArcTurnsThatWay) {
  for (const float start : {0.0f, 60.0f, 170.0f, 330.0f})
    for (const bool flipped : {false, true}) {
      ArcSegment& arc = laySegment({2, 0, 3}, start, flipped);
      const std::string what = "start " + std::to_string(start) + (flipped ? " flipped" : "");
      // Stops at 28 because the chord spans 2 degrees and so ends exactly at the segment's end,
      // 30.
      for (float along = 0; along <= 28; along += 7) {
        const float t = arc.startAngle + along;
        EXPECT_NEAR(angleDifference(chordHeading(arc, t, 2), headingAt(arc, t + 1)), 0, 5e-3) << what;
      }
      // The centre lies to the left of travel on an unflipped arc, to the right on a flipped one.
      const float heading = headingAt(arc, arc.startAngle) * engine::kDegToRad;
      // Forward is (sin, 0, cos) of the heading, so right is (cos, 0, -sin): heading 0 looks along
      // +z and has +x on its right.
      const Vec3 right(std::cos(heading), 0, -std::sin(heading));
      // With distance 0 the angle no longer matters horizontally, so this point is the circle's
      // centre.
      const Vec3 toCentre = arc.ArcToWorld({arc.startAngle, 0}) - arc.origin();
      // The sign of the projection tells the side, and its size must be the full radius because
      // the centre lies square to the direction of travel.
      EXPECT_NEAR(glm::dot(jelly::VectorExtensions::getFlat(toCentre), right), flipped ? 20 : -20, 1e-4) << what;
    }
}

TEST_F(ArcSegmentTest, HeadingIsContinuousAcrossEveryKindOfJoint) {
  for (const float start : {0.0f, 15.0f, 345.0f})
    for (const bool firstFlipped : {false, true})
      for (const bool secondFlipped : {false, true}) {
        ArcSegment& first = laySegment({0, 0, 0}, start, firstFlipped);
        // The joint rests on endAngle being in the unflipped sense, whichever way the first
        // segment turns. A flipped first segment given 15 starts at 345 and ends at heading 375,
        // that is 15; it hands on 345, and an unflipped second segment then starts at heading
        // -345, also 15.
        ArcSegment& second = laySegment(first.endPos, first.endAngle, secondFlipped, first.totalDistance);
        const std::string what = "start " + std::to_string(start) + " flips " + std::to_string(firstFlipped) +
                                 std::to_string(secondFlipped);
        // Uses startAngle + angle and not endAngle, because headingAt expects the segment's own
        // parameter and a flipped segment's endAngle has the opposite sign.
        const float endOfFirst = headingAt(first, first.startAngle + first.angle);
        const float startOfSecond = headingAt(second, second.startAngle);
        EXPECT_NEAR(angleDifference(endOfFirst, startOfSecond), 0, 1e-3) << what;
        // And the centre lines themselves meet without a kink.
        const float lastChord = chordHeading(first, first.startAngle + first.angle - 0.5f, 0.5f);
        const float firstChord = chordHeading(second, second.startAngle, 0.5f);
        // A half-degree chord has the heading of its midpoint, a quarter degree before the end.
        // Unflipped headings fall as t grows, so there the heading is still 0.25 higher; flipped
        // ones are 0.25 lower. The next check mirrors this for a midpoint just after the start.
        EXPECT_NEAR(angleDifference(lastChord, endOfFirst + (firstFlipped ? -0.25f : 0.25f)), 0, 1e-2) << what;
        EXPECT_NEAR(angleDifference(firstChord, startOfSecond + (secondFlipped ? 0.25f : -0.25f)), 0, 1e-2)
            << what;
        expectHorizontallyNear(second.ArcToWorld({second.startAngle, second.radius}), first.endPos, 1e-4f, what);
      }
}

TEST_F(ArcSegmentTest, WorldToArcInvertsArcToWorldAndIgnoresHeight) {
  for (const bool flipped : {false, true}) {
    // Unflipped, the segment runs from 350 through 360 to 20, so the samples at 10 and 29.5
    // degrees along land on and beyond the wrap.
    ArcSegment& arc = laySegment({-5, 1, 8}, 350, flipped, 40);
    for (const float along : {0.5f, 10.0f, 29.5f})
      for (const float d : {19.2f, 20.0f, 20.9f}) {
        const float t = arc.startAngle + along;
        Vec3 world = arc.ArcToWorld({t, d});
        world.y += 123;
        const ArcPoint back = arc.WorldToArc(world);
        // WorldToArc returns a reduced angle, so 379.5 comes back as 19.5; only a difference taken
        // modulo 360 can compare the two.
        EXPECT_NEAR(angleDifference(back.t, t), 0, 1e-3) << "along " << along << " d " << d;
        EXPECT_GE(back.t, 0);
        EXPECT_LT(back.t, 360);
        EXPECT_NEAR(back.d, d, 1e-4);
      }
  }
}

TEST_F(ArcSegmentTest, DistanceAndHeightAlongTheSegment) {
  for (const bool flipped : {false, true}) {
    // Start 0 stays 0 under a flip, so in both senses the parameter equals the degrees past the
    // start.
    ArcSegment& arc = laySegment({0, 0, 0}, 0, flipped, 50);
    const float total = arc.totalDistance;
    EXPECT_FLOAT_EQ(arc.GetDistance(0), 50);
    EXPECT_NEAR(arc.GetDistance(30), 50 + total, 1e-4);
    EXPECT_NEAR(arc.GetDistance(15), 50 + total / 2, 1e-4);
    EXPECT_FLOAT_EQ(arc.GetLocalHeight(0), 0);
    EXPECT_NEAR(arc.GetLocalHeight(30), -kSegmentDrop, 1e-5);
    // GetHeight counts the drop from the start of the whole track, here -0.08 * (50 + 5.236) =
    // -4.419, while GetLocalHeight counts from this segment's start and ignores the offset.
    EXPECT_NEAR(arc.GetHeight(15), -0.08f * (50 + total / 2), 1e-4);
    // The local form of a point is its world form less the origin, with the
    // drop since the segment's start as its height.
    const Vec3 end = arc.ArcToLocal({30, 20});
    EXPECT_NEAR(glm::distance(end, arc.endPos - arc.origin()), 0, 1e-4);
    EXPECT_NEAR(glm::length(arc.ArcToLocal({0, 20})), 0, 1e-4);
  }
}

TEST_F(ArcSegmentTest, ContainsPointIncludesBothEndsAndBothSides) {
  struct Case {
    float along;   // degrees past the start
    float d;       // distance from the centre
    // Widens the band across the track only, not its ends. At radius 20 a margin of 0.05 would
    // cover about 0.14 degrees, yet the rows 0.01 degrees outside either end must still be
    // rejected.
    float margin;
    float lift;    // height above the track, which plays no part
    bool inside;
  };
  const Case cases[] = {
      // along    d        margin  lift   inside
      {  0,      20,       0,      0,     true },   // the very start
      { 30,      20,       0,      0,     true },   // the very end
      { 15,      20.80f,   0.05f,  0,     true },   // radius + width/2 + margin
      { 15,      19.20f,   0.05f,  0,     true },   // radius - width/2 - margin
      { 15,      20.75f,   0,      0,     true },
      { 15,      20.81f,   0.05f,  0,     false},
      { 15,      19.19f,   0.05f,  0,     false},
      { -0.01f,  20,       0.05f,  0,     false},   // wraps to about 359.99
      { 30.01f,  20,       0.05f,  0,     false},
      { 15,      20,       0,      50,    true },
      {180,      20,       0,      0,     false},   // the far side of the circle
  };
  // Unflipped, 330 ends exactly on 360 and 345 runs across it to 15, so a plain comparison of
  // start and end angles would fail.
  const float starts[] = {0, 330, 345};
  for (const float start : starts)
    for (const bool flipped : {false, true}) {
      ArcSegment& arc = laySegment({4, 0, -2}, start, flipped);
      for (const Case& c : cases) {
        // The trip through world coordinates can shift an edge point slightly. The edges must
        // absorb that rounding, but by less than 0.01, or the 20.81 and 19.19 rows would count as
        // inside.
        Vec3 p = arc.ArcToWorld({arc.startAngle + c.along, c.d});
        p.y += c.lift;
        EXPECT_EQ(arc.ContainsPoint(p, c.margin), c.inside)
            << "start " << start << (flipped ? " flipped" : "") << " along " << c.along << " d " << c.d;
      }
    }
}

TEST_F(ArcSegmentTest, ContainsPointHoldsAtBothEndsOfSegmentsAnywhere) {
  // Round trips through the world put the start a hair before or after it.
  for (int k = 0; k < 500; ++k)
    for (const bool flipped : {false, true}) {
      // Start angles climb to 364.27, past a full turn, and origins move up to about 185 units
      // away, where floats are coarser than near zero.
      ArcSegment& arc = laySegment({k * 0.37f, -k * 0.1f, -k * 0.21f}, k * 0.73f, flipped);
      EXPECT_TRUE(arc.ContainsPoint(arc.ArcToWorld({arc.startAngle, arc.radius}), 0)) << "start, case " << k;
      EXPECT_TRUE(arc.ContainsPoint(arc.ArcToWorld({arc.startAngle + arc.angle, arc.radius}), 0))
          << "end, case " << k;
      // Limits the slack that lets the exact start pass: 0.01 degrees before it, about 0.0035
      // units, must already be outside.
      EXPECT_FALSE(arc.ContainsPoint(arc.ArcToWorld({arc.startAngle - 0.01f, arc.radius}), 0)) << "case " << k;
      engine::Destroy(arc.gameObject());
    }
}

TEST_F(ArcSegmentTest, ResetClearsThePlacementAndKeepsTheShape) {
  // Every placement value is non-zero here, so a field that the reset forgot would show.
  ArcSegment& first = laySegment({3, -1, 4}, 100, true, 20);
  ArcSegment& second = laySegment(first.endPos, first.endAngle, false, 30);
  first.nextArc = &second;
  const float endAngle = first.endAngle;
  first.ResetArc();
  EXPECT_EQ(first.origin(), Vec3(0, 0, 0));
  EXPECT_EQ(first.endPos, Vec3(0, 0, 0));
  EXPECT_EQ(first.startAngle, 0);
  EXPECT_EQ(first.distanceOffset, 0);
  EXPECT_FALSE(first.nextArc);
  EXPECT_TRUE(first.flipped);
  // The old end angle and flip survive the reset, so whoever reuses a segment must set its start
  // and flip and call Initialize again before reading endAngle.
  EXPECT_EQ(first.endAngle, endAngle);
  EXPECT_NEAR(first.totalDistance, kSegmentLength, 1e-5);
  EXPECT_EQ(first.radius, 20);
}

// --- the road surface -------------------------------------------------------------------

class RoadSurfaceTest : public ArcSegmentTest {
 protected:
  ArcSegment& layWithSurface(float start, bool flipped, float distanceOffset, float uvOffset) {
    ArcSegment& arc = laySegment({6, -2, 1}, start, flipped, distanceOffset);
    // The texture offset and the division count have to be set before GenerateMesh, whose vertices
    // depend on them.
    arc.uvOffset = uvOffset;
    arc.arcDivisions = 10;
    arc.GenerateMesh();
    return arc;
  }
};

TEST_F(RoadSurfaceTest, RoadLiesUnderTheLanesOnTheSlopeAndFacesUp) {
  for (const bool flipped : {false, true}) {
    ArcSegment& arc = layWithSurface(40, flipped, 25, 0.3f);
    ASSERT_TRUE(arc.mesh);
    const engine::Mesh& mesh = *arc.mesh;
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.uv.size(), mesh.vertices.size());
    float minRight = 1e9f, maxRight = -1e9f, minV = 1e9f, maxV = -1e9f;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      // Vertices are stored relative to the segment's origin, so the origin is added back before
      // asking for arc coordinates.
      const Vec3 world = arc.origin() + mesh.vertices[i];
      const ArcPoint p = arc.WorldToArc(world);
      // Right of travel: outward on an unflipped arc, inward on a flipped one.
      const float right = flipped ? arc.radius - p.d : p.d - arc.radius;
      minRight = std::min(minRight, right);
      maxRight = std::max(maxRight, right);
      // The segment has a distance offset of 25, so vertices built from the height over the whole
      // track would be 2 units too low and fail.
      EXPECT_NEAR(mesh.vertices[i].y, arc.GetLocalHeight(p.t), 1e-4) << "vertex " << i;
      // The road reaches 0.9 from the centre line, beyond the half width of 0.75; the 0.2 margin
      // extends the test to 0.95.
      EXPECT_TRUE(arc.ContainsPoint(world, 0.2f)) << "vertex " << i;
      minV = std::min(minV, mesh.uv[i].y);
      maxV = std::max(maxV, mesh.uv[i].y);
    }
    // The lanes span -0.7..0.8 to the right of the centre line.
    EXPECT_NEAR(minRight, -0.8f, 1e-3);
    EXPECT_NEAR(maxRight, 0.9f, 1e-3);
    // One texture repeat spans 120 units of track.
    EXPECT_NEAR(minV, 0.3f, 1e-5);
    // The far edge is 0.3 + 10.472 / 120 = 0.3873.
    EXPECT_NEAR(maxV, 0.3f + arc.totalDistance / 120, 1e-5);

    ASSERT_EQ(mesh.triangles.size() % 3, 0u);
    // Ten divisions with two triangles each need at least 60 indices.
    ASSERT_GE(mesh.triangles.size(), 10u * 6);
    for (size_t k = 0; k < mesh.triangles.size(); k += 3) {
      const Vec3 a = mesh.vertices[mesh.triangles[k]];
      const Vec3 b = mesh.vertices[mesh.triangles[k + 1]];
      const Vec3 c = mesh.vertices[mesh.triangles[k + 2]];
      // The cross product points up only for one winding. A flip swaps the sides, so reusing the
      // unflipped order would turn the road face down; the strict comparison also rejects
      // triangles without area.
      EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "triangle " << k / 3 << (flipped ? " flipped" : "");
    }
  }
}

TEST_F(RoadSurfaceTest, SurfaceIsRebuiltInPlaceAndDrawnByTheRenderer) {
  ArcSegment& arc = layWithSurface(0, false, 0, 0);
  // Holding a shared pointer keeps this mesh alive, so the later equality cannot come from a new
  // mesh at a reused address.
  const std::shared_ptr<engine::Mesh> first = arc.mesh;
  const uint64_t version = first->version;
  auto* renderer = arc.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->shape, engine::MeshShape::Custom);
  EXPECT_EQ(renderer->mesh, first);

  // Laid again elsewhere (as a reused segment is): the same mesh, new vertices.
  arc.ResetArc();
  arc.setOrigin({50, -9, 50});
  arc.startAngle = 200;
  arc.flipped = true;
  arc.Initialize();
  arc.uvOffset = 0.9f;
  arc.GenerateMesh();
  EXPECT_EQ(arc.mesh, first);
  // The version must rise on a rebuild, since the pointer stays the same and cannot reveal that
  // the contents changed.
  EXPECT_GT(first->version, version);
  EXPECT_NEAR(first->uv.front().y, 0.9f, 1e-6);
  // The first vertex is the left edge at the segment's start. On a flipped arc left is outward, so
  // 0.8 left of the centre line is d = 20.8; unflipped it would be 19.2.
  EXPECT_NEAR(glm::length(first->vertices.front() - arc.ArcToLocal({arc.startAngle, 20.8f})), 0, 1e-4);
}

TEST_F(RoadSurfaceTest, CopiesOfTheTemplateEachBuildTheirOwnSurface) {
  engine::GameObject tmpl = engine::CreateTemplate("Arc");
  tmpl.AddComponent<ArcSegment>();
  tmpl.AddComponent<engine::MeshRenderer>();
  std::set<const engine::Mesh*> meshes;
  for (int i = 0; i < 3; ++i) {
    ArcSegment* arc = engine::Instantiate(tmpl).GetComponent<ArcSegment>();
    ASSERT_NE(arc, nullptr);
    arc->slope = -0.08f;
    arc->startAngle = 30.0f * i;
    arc->Initialize();
    arc->GenerateMesh();
    // All three segments stay in the scene, so their meshes exist side by side and three distinct
    // addresses mean three meshes.
    meshes.insert(arc->mesh.get());
    EXPECT_EQ(arc->GetComponent<engine::MeshRenderer>()->mesh, arc->mesh);
  }
  EXPECT_EQ(meshes.size(), 3u);
  EXPECT_FALSE(tmpl.GetComponent<ArcSegment>()->mesh) << "the template itself is never drawn";
}

}  // namespace
