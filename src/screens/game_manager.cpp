#include "screens/game_manager.h"

#include <string>

#include "platform/scene_manager.h"
#include "runner/player.h"
#include "track/arc_point.h"
#include "track/track_manager.h"
#include "track/vector_extensions.h"

namespace jelly {

engine::Ref<GameManager> GameManager::instance;

void GameManager::Awake() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    engine::Destroy(gameObject());
  }
}

void GameManager::Start() {
  // A duplicate is only removed at the end of the frame; it must not lay a second track.
  if (instance.get() != this) return;
  TrackManager* track = TrackManager::instance.get();
  if (!track) return;
  track->InitializeTrack();
  currentArc = track->currentArc;
  if (!player) return;
  placePlayer();
  player->Initialize();
}

// The jelly stands 20 degrees into the first arc, turned to its heading; its
// Initialize then moves it to the very start of the arc.
void GameManager::placePlayer() {
  constexpr float kPlacementAngle = 20;
  engine::Transform node = player->transform();
  node.setPosition(VectorExtensions::getFlat(currentArc->ArcToWorld(ArcPoint(kPlacementAngle, currentArc->radius))));
  node.setRotation(engine::yaw(currentArc->flipped ? kPlacementAngle : -kPlacementAngle));
}

void GameManager::UpdateScore(float distance) {
  if (!(distance > maxDistance)) return;
  maxDistance = distance;
  if (engine::Text* label = distanceText.get())
    label->text = "DISTANCE : " + std::to_string(engine::roundToInt(distance));
}

void GameManager::restartLevel() { engine::SceneManager::LoadScene("Game"); }

}  // namespace jelly
