#include "screens/game_manager.h"

#include <algorithm>
#include <string>

#include "game_data/saved_keys.h"
#include "obstacles/obstacle_creator_flags.h"
#include "platform/one_per_scene.h"
#include "platform/scene_manager.h"
#include "runner/player.h"
#include "track/arc_point.h"
#include "track/track_manager.h"
#include "track/vector_extensions.h"

namespace jelly {

engine::Ref<GameManager> GameManager::instance;

void GameManager::Awake() { engine::claimOnePerScene(instance, *this); }

void GameManager::Start() {
  // A duplicate is only removed at the end of the frame; it must not lay a second track.
  if (instance.get() != this) return;
  TrackManager* track = TrackManager::instance.get();
  if (!track) return;
  endless_ = SavedKeys::infiniteLevel() == SavedKeys::kEndlessMode;
  bestAtStart_ = SavedKeys::bestDistance();
  showBest();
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
  // The track recycles what lies behind the distance reached: it hears it from here.
  if (TrackManager* track = TrackManager::instance.get()) track->maxDistance = distance;
  if (engine::Text* label = distanceText.get())
    label->text = "DISTANCE : " + std::to_string(engine::roundToInt(distance));
  if (!endless_) return;
  if (!bestCelebrated_ && isNewBest()) celebrateBest();
  showBest();
}

void GameManager::restartLevel() {
  // The game-over screen settles the crashed run and returns to the menu by itself.
  if (ObstacleCreatorFlags::gameOverFlag) return;
  // The run's best is kept as the scene goes (OnDestroy).
  engine::SceneManager::LoadScene("Game");
}

void GameManager::OnDestroy() { saveBestDistance(); }
void GameManager::OnApplicationQuit() { saveBestDistance(); }
// Going to the background may be the last the game hears of it.
void GameManager::OnApplicationPause(bool paused) {
  if (paused) saveBestDistance();
}

int GameManager::wholeDistance() const { return engine::roundToInt(maxDistance); }

bool GameManager::isNewBest() const { return endless_ && wholeDistance() > bestAtStart_; }

int GameManager::best() const { return std::max(bestAtStart_, wholeDistance()); }

std::string GameManager::bestLabel() const {
  return (isNewBest() ? "NEW BEST " : "BEST ") + std::to_string(best());
}

void GameManager::saveBestDistance() {
  if (endless_ && wholeDistance() > SavedKeys::bestDistance()) SavedKeys::raiseBestDistance(wholeDistance());
}

void GameManager::showBest() {
  engine::Text* label = bestText.get();
  if (!label) return;
  label->gameObject().SetActive(endless_);
  if (endless_) label->text = bestLabel();
}

// Passing the best makes the label read "NEW BEST" from then on. Passing a
// best there was also pops it and sends confetti at the jelly; the very
// first run's best (over none) is celebrated on its summary instead, since
// confetti a metre into the run would only hide the road.
void GameManager::celebrateBest() {
  bestCelebrated_ = true;
  if (bestAtStart_ <= 0 || !bestText) return;
  if (auto* pop = bestText->gameObject().GetComponent<engine::Animation>()) pop->Play();
  if (player && player->confetti)
    engine::Instantiate(player->confetti, player->transform().position(), player->transform().rotation());
}

}  // namespace jelly
