// The endless track: lays arc segments ahead of the jelly, each continuing the
// previous one in position, heading, track distance and texture offset and
// turning left or right at random; hands every new segment to its listener
// (the obstacle creator); recycles the segments that lie behind the furthest
// distance the run has reached (which the run manager reports to it), and
// keeps the segment the jelly is on.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "track/arc_segment.h"
#include "track/new_arc_listener.h"

namespace jelly {

class TrackManager : public engine::BehaviourOf<TrackManager> {
 public:
  // The one track manager of the scene; empty once its object is gone.
  static engine::Ref<TrackManager> instance;

  engine::GameObject arcPrefab;                // template carrying an ArcSegment (set in the scene)
  engine::GameObject player;                   // the jelly's scene object, "Player"
  engine::Ref<NewArcListener> obstacleCreater;  // on the object "obstacleCreator"
  engine::Vec3 nextArcPos{0, 0, 0};            // where the next segment starts
  float nextArcAngle = 0;                      // its start angle (unflipped sense, degrees)
  float nextArcUVOffset = 0;                   // its texture offset, [0, 1)
  float textureScale = 120;                    // track distance per texture repeat
  engine::Ref<ArcSegment> currentArc;          // the segment the jelly is on
  engine::Ref<ArcSegment> furthestArc;         // the segment laid last
  float furthestDistance = 0;                  // track distance at the end of the track
  float maxDistance = 0;                       // furthest track distance the run has reached (reported)
  float slope = -0.08f;                        // height change per unit of track distance
  std::vector<engine::Ref<ArcSegment>> track;  // every segment made this run, in order
  engine::GameObject trackHolder;              // "Track", the parent of the laid segments
  float meshQuality = 1;                       // track distance per surface division

  static constexpr float kRadius = 20;
  static constexpr float kAngle = 30;
  static constexpr float kWidth = 1.5f;
  static constexpr float kLayAheadDistance = 40;
  static constexpr float kRecycleMargin = 2;

  // Claims `instance` (or removes this object if another manager holds it),
  // and finds the jelly and the obstacle creator by name.
  void Awake() override;
  // Recycling, then at most one new segment.
  void Update() override;

  // Lays the first stretch: segments until the track reaches 40 units beyond
  // the jelly; currentArc is then the first segment. Once a run: called again,
  // it keeps the track laid (and currentArc) as they are.
  void InitializeTrack();
  // Lays one segment at the end of the track.
  void AddArc();
  // The first recycled segment of the track, or a new copy of the template.
  struct PooledArc {
    ArcSegment* segment;
    bool isNew;
  };
  PooledArc GetPooledArc();
  // Moves currentArc to the segment laid after it (the jelly has crossed into it).
  void IncrementArc();

 private:
  void recycleArcsBehind(float reached);
  bool endOfTrackWithinReach() const;
  void placeArc(ArcSegment& segment);
  void linkArc(ArcSegment& segment);
};

}  // namespace jelly
