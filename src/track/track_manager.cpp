#include "track/track_manager.h"

#include <cmath>

#include "platform/one_per_scene.h"
#include "platform/random.h"
#include "track/vector_extensions.h"

namespace jelly {

engine::Ref<TrackManager> TrackManager::instance;

namespace {

float horizontalDistance(engine::Vec3 a, engine::Vec3 b) {
  return glm::length(VectorExtensions::getFlat(a) - VectorExtensions::getFlat(b));
}

}  // namespace

void TrackManager::Awake() {
  if (!engine::claimOnePerScene(instance, *this)) return;
  player = engine::FindIncludingInactive("Player");
  if (engine::GameObject creator = engine::FindIncludingInactive("obstacleCreator"))
    obstacleCreater = engine::Ref<NewArcListener>(creator);
}

void TrackManager::InitializeTrack() {
  // The first stretch is laid once a run. Laid again, it would start a second
  // holder and an empty list while the track already reaches ahead: the run
  // would be left with no current segment. The laid track stays.
  if (trackHolder) return;
  trackHolder = engine::CreateObject("Track");
  track.clear();
  while (endOfTrackWithinReach()) AddArc();
  currentArc = track.empty() ? engine::Ref<ArcSegment>() : track.front();
}

void TrackManager::Update() {
  // A duplicate lives until the end of its first frame; the track is laid
  // once the run has started.
  if (instance.get() != this || !trackHolder) return;
  recycleArcsBehind(maxDistance);
  if (endOfTrackWithinReach()) AddArc();
}

// Segments that end more than the margin behind the furthest distance the run
// has reached are detached, cleared and switched off for reuse.
void TrackManager::recycleArcsBehind(float reached) {
  // Whatever distance is reported, the jelly's segment and those ahead of it
  // (which start no earlier along the track) stay laid.
  const ArcSegment* jellys = currentArc.get();
  for (const engine::Ref<ArcSegment>& ref : track) {
    ArcSegment* segment = ref.get();
    // A recycled segment would only go through the same steps again.
    if (!segment || !segment->gameObject().activeSelf()) continue;
    if (jellys && segment->distanceOffset >= jellys->distanceOffset) continue;
    if (segment->distanceOffset + segment->totalDistance < reached - kRecycleMargin) {
      segment->transform().SetParent(engine::Transform(), true);
      segment->ResetArc();
      segment->gameObject().SetActive(false);
    }
  }
}

bool TrackManager::endOfTrackWithinReach() const {
  const engine::Vec3 jelly = player ? player.transform().position() : engine::Vec3(0, 0, 0);
  return horizontalDistance(nextArcPos, jelly) < kLayAheadDistance;
}

void TrackManager::AddArc() {
  const PooledArc pooled = GetPooledArc();
  ArcSegment& segment = *pooled.segment;
  placeArc(segment);

  segment.arcDivisions = engine::roundToInt(segment.totalDistance / meshQuality);
  segment.GenerateMesh();
  if (pooled.isNew) track.push_back(&segment);  // a reused segment keeps its place

  segment.transform().SetParent(trackHolder.transform(), true);
  segment.gameObject().SetActive(true);
  if (NewArcListener* listener = obstacleCreater.get()) listener->onNewArcSegmet(&segment);
}

// Shape, placement and track distance: the segment continues the end of the track.
void TrackManager::placeArc(ArcSegment& segment) {
  segment.setOrigin(nextArcPos);
  segment.width = kWidth;
  segment.startAngle = nextArcAngle;
  segment.radius = kRadius;
  segment.angle = kAngle;
  segment.slope = slope;
  segment.flipped = engine::Random::value() > 0.5f;
  segment.Initialize();

  segment.distanceOffset = furthestDistance;
  segment.uvOffset = nextArcUVOffset;
  furthestDistance += segment.totalDistance;
  nextArcAngle = segment.endAngle;
  nextArcPos = segment.endPos;

  const float repeats = segment.totalDistance / textureScale;
  nextArcUVOffset += repeats - std::floor(repeats);
  if (nextArcUVOffset >= 1) nextArcUVOffset -= 1;

  linkArc(segment);
}

void TrackManager::linkArc(ArcSegment& segment) {
  // The end of the chain can only be reused itself if the run got ahead of the
  // whole track; it must not become its own successor.
  if (ArcSegment* last = furthestArc.get(); last && last != &segment) last->nextArc = &segment;
  furthestArc = &segment;
}

TrackManager::PooledArc TrackManager::GetPooledArc() {
  for (const engine::Ref<ArcSegment>& ref : track)
    if (ArcSegment* segment = ref.get(); segment && !segment->gameObject().activeSelf())
      return {segment, false};
  // Without a template a plain segment object does (its surface is generated anyway).
  engine::GameObject copy = arcPrefab ? engine::Instantiate(arcPrefab) : engine::CreateObject("Arc");
  ArcSegment* segment = copy.GetComponent<ArcSegment>();
  if (!segment) segment = &copy.AddComponent<ArcSegment>();
  return {segment, true};
}

void TrackManager::IncrementArc() {
  if (ArcSegment* arc = currentArc.get()) currentArc = arc->nextArc;
}

}  // namespace jelly
