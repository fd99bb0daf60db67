// Fades the UI text on its own object in and out without end. The running
// flag belongs to the class, so across every TextScript one fade runs at a
// time and the texts take turns.
#pragma once

#include "platform/behaviour.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace jelly {

class TextScript : public engine::BehaviourOf<TextScript> {
 public:
  static int fadein;  // 1 while a fade cycle runs anywhere, 0 otherwise

  float time = 2;  // seconds for each half of a fade (in, then out)

  TextScript() = default;
  // A copy starts with no fade of its own running.
  TextScript(const TextScript& other) : engine::BehaviourOf<TextScript>(other), time(other.time) {}
  // A component destroyed mid-fade gives the turn back, so other texts go on fading.
  ~TextScript() override;

  void Start() override;
  void Update() override;

  // One cycle on `i`: fade in over `t` seconds, then out over the `time` in force by then.
  engine::Routine FadeTextToFullAlpha(float t, engine::Ref<engine::Text> i);

 private:
  bool fading_ = false;  // this component's own fade is the one running
};

}  // namespace jelly
