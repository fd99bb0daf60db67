// The restart control's question: a tap on restart freezes the run and asks
// before throwing it away; yes restarts the game scene, no carries on. The
// controls that cannot answer under the question (pause, resume) hide while
// it shows, so nothing behind it looks pressable.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "screens/pause.h"

namespace jelly {

class RestartConfirmation : public engine::BehaviourOf<RestartConfirmation> {
 public:
  engine::GameObject question;  // the modal question, hidden until asked
  engine::Ref<Pause> pause;     // the run is held while the question shows
  std::vector<engine::GameObject> hiddenWhileAsking;  // shown again when the answer is no

  // The restart control: shows the question, pausing a running game.
  void ask();
  // Yes: resumes the clock and loads the game scene again.
  void confirm();
  // No: closes the question and resumes the run if asking paused it.
  void cancel();
  // Without a pointer, R or a gamepad's back button asks, while the restart
  // control is on screen (this component lives on it).
  void Update() override;

 private:
  bool pausedToAsk_ = false;
  std::vector<engine::GameObject> hidden_;  // the ones asking hid (those shown at the time)
};

}  // namespace jelly
