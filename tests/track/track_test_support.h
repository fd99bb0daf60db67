// Shared helpers for the track tests: headings, angle differences, and a
// headless game-scene stand-in with the real track manager.
#pragma once

#include <cmath>

#include "platform/engine_fixture.h"
#include "platform/object.h"
#include "platform/render.h"
#include "screens/game_manager.h"
#include "track/arc_segment.h"
#include "track/track_manager.h"
#include "track/vector_extensions.h"

namespace tracktest {

using engine::Vec3;
using jelly::ArcSegment;

// Length of one segment (radius 20, 30 degrees) and its drop at slope -0.08.
inline constexpr float kSegmentLength = 10.471975f;
inline constexpr float kSegmentDrop = 0.837758f;

// The heading of travel at parameter t: -t on an unflipped arc, +t on a flipped one.
inline float headingAt(const ArcSegment& arc, float t) { return arc.flipped ? t : -t; }

// a - b brought into [-180, 180).
inline float angleDifference(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d < -180) d += 360;
  if (d >= 180) d -= 360;
  return d;
}

// Heading (degrees) of a horizontal direction: forward(θ) = (sin θ, 0, cos θ).
inline float headingOfDirection(Vec3 v) { return std::atan2(v.x, v.z) * engine::kRadToDeg; }

// Heading of the chord of the centre line from t to t + span: on a circle it
// equals the tangent's heading at t + span / 2.
inline float chordHeading(const ArcSegment& arc, float t, float span) {
  const Vec3 a = arc.ArcToWorld({t, arc.radius});
  const Vec3 b = arc.ArcToWorld({t + span, arc.radius});
  return headingOfDirection(jelly::VectorExtensions::getFlat(b - a));
}

inline float horizontalDistance(Vec3 a, Vec3 b) {
  return glm::length(jelly::VectorExtensions::getFlat(a) - jelly::VectorExtensions::getFlat(b));
}

// A game scene reduced to what the track needs: the jelly's object "Player",
// a segment template, the track manager and, if asked, the run manager.
class TrackSceneTest : public enginetest::EngineTest {
 protected:
  engine::GameObject player;
  engine::GameObject arcTemplate;

  void buildScene(Vec3 playerPosition, bool withRunManager, int trackManagers = 1) {
    loadScene([&, playerPosition, withRunManager, trackManagers] {
      arcTemplate = engine::CreateTemplate("Arc");
      arcTemplate.AddComponent<ArcSegment>();
      arcTemplate.AddComponent<engine::MeshRenderer>();
      player = engine::CreateObject("Player");
      player.transform().setPosition(playerPosition);
      for (int i = 0; i < trackManagers; ++i)
        engine::CreateObject("TrackManager").AddComponent<jelly::TrackManager>().arcPrefab = arcTemplate;
      if (withRunManager) engine::CreateObject("GameManager").AddComponent<jelly::GameManager>();
    });
  }

  jelly::TrackManager& manager() { return *jelly::TrackManager::instance; }
  int laidCount() { return static_cast<int>(manager().track.size()); }

  // Keeps the jelly where the track ends, so every frame lays one segment.
  void layWithFrames(int segments) {
    while (laidCount() < segments) {
      player.transform().setPosition(jelly::VectorExtensions::getFlat(manager().nextArcPos));
      frames(1);
    }
  }
};

}  // namespace tracktest
