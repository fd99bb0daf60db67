// The run manager of the game scene: lays the first stretch of track when the
// run starts, keeps the furthest distance reported to it (which the track
// manager reads to recycle the arcs behind the jelly), shows it in the
// distance label, and restarts the game scene on request. In the endless mode
// it also shows the best endless distance beside it, celebrates once when the
// run passes it, and keeps the new best in the saved keys: at a crash, and
// whenever the run ends otherwise (the scene goes: a restart or any load; the
// program ends; the page or app goes to the background).
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/ui.h"
#include "track/arc_segment.h"

namespace jelly {

class Player;

class GameManager : public engine::BehaviourOf<GameManager> {
 public:
  // The live run manager; empty once its object is gone (e.g. after a scene load).
  static engine::Ref<GameManager> instance;

  engine::Ref<ArcSegment> currentArc;   // the track manager's current arc after the first lay
  engine::Ref<Player> player;             // the jelly (set in the scene)
  engine::Ref<engine::Text> distanceText;  // the distance label (set in the scene)
  engine::Ref<engine::Text> bestText;      // "BEST" beside the distance, endless mode only (set in the scene)
  float maxDistance = 0;                   // greatest distance reported through UpdateScore

  // Claims `instance`, or removes this object if another run manager holds it.
  void Awake() override;
  // The run set-up: lays the first stretch of track, places and turns the
  // jelly on it and initialises the jelly.
  void Start() override;
  // The run's end in every other way than a crash: its best is kept.
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;

  // Keeps `distance` if it is strictly greater than any reported so far and shows it.
  void UpdateScore(float distance);
  // Loads the game scene again, at once; nothing while the game-over screen shows.
  void restartLevel();

  // The distance label's figure: maxDistance rounded, halves to even.
  int wholeDistance() const;
  // Saves the endless run's distance as the best one if it beats the saved
  // best (another copy's included); nothing for a numbered run.
  void saveBestDistance();
  bool endless() const { return endless_; }
  // Endless mode: the run has gone further than the best saved when it began
  // (any distance at all, on the first endless run).
  bool isNewBest() const;
  // The best distance, counting this run's.
  int best() const;
  // "NEW BEST n" or "BEST n".
  std::string bestLabel() const;

 private:
  void placePlayer();
  void showBest();
  void celebrateBest();

  bool endless_ = false;
  int bestAtStart_ = 0;      // the saved best when the run began
  bool bestCelebrated_ = false;
};

}  // namespace jelly
