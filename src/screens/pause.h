// The pause toggle: freezes and resumes the whole game through the global
// time scale and the global audio pause. Bound to an on-screen control; the
// keyboard's Esc and P keys press it too.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace jelly {

class Player;

class Pause : public engine::BehaviourOf<Pause> {
 public:
  // One flag for the whole game; like the time scale it outlives scene loads.
  static bool isPaused;

  engine::GameObject pausedText;     // shown only while paused
  engine::GameObject restartButton;  // shown only while running
  // Also shown only while running: what speaks of the running game under the
  // pause screen (the swipe hints).
  std::vector<engine::GameObject> hiddenWhilePaused;

  // Pauses a running game, resumes a paused one. A run that has ended
  // cannot be paused: its end screen returns to the menu on its own.
  void pauseGame();

  // The run has crashed or completed its level: it takes no pause and no
  // restart any more.
  bool runHasEnded() const;

  void Start() override;
  void Update() override;
  // After every Update of the frame, before it is drawn: the frame in which
  // the run ends is drawn without the controls that no longer act.
  void OnGUI() override;

 private:
  void resume();
  void pause();

  engine::Ref<Player> player_;  // found once: its completion ends the run
};

}  // namespace jelly
