// The jelly's squash and stretch: a damped spring on the scale of the whole
// figure, kicked by a lane change (stretched along the move, squashed across
// it) and by a turn of the figure (squashed down, then springing up), and
// settled again in a fraction of a second. It is a drawn effect only: it
// scales the figure's root object, never the jelly's place on the track, its
// lane or the figure that the walls judge.
//
// The spring has two modes, each a strain in log-scale: `sideways` stretches
// the figure across the track (the way a lane change moves it) and shrinks
// its height and depth by half as much; `upright` stretches its height and
// shrinks its width and depth by half as much. The three log-scales sum to
// zero, so the figure keeps its volume exactly, whatever the two strains.
//
// Each mode is advanced by the exact solution of a damped oscillator, so the
// motion at a given moment is the same under any frame schedule (60 Hz, a
// 30 Hz phone, a stall), and no long frame can make it grow.
#pragma once

#include "platform/maths.h"

namespace jelly {

class SquashSpring {
 public:
  // Natural angular frequency (rad/s, about 3.5 wobbles a second) and damping ratio.
  static constexpr float kAngularFrequency = 22;
  static constexpr float kDampingRatio = 0.45f;
  // From its last kick, the spring is back at rest within this long.
  static constexpr float kSettleSeconds = 0.8f;
  // No strain beyond this (log-scale; about 35 %), however many kicks in a row.
  static constexpr float kMaxStrain = 0.3f;

  // A lane change starts: the figure stretches sideways (about 20 % at the peak).
  void kickLaneChange();
  // The figure turns: it squashes down, then springs up.
  void kickTurn();
  // Advances by `dt` seconds of game time; none while paused (dt 0).
  void step(float dt);
  // Back to rest at once: the figure at its own size.
  void reset();

  // The figure root's local scale: (across the track, up, along the track).
  engine::Vec3 scale() const;
  bool atRest() const { return sideways_.atRest() && upright_.atRest(); }

 private:
  struct Mode {
    float strain = 0;  // log-scale of the mode's own axis
    float rate = 0;    // strain per second
    void kick(float rateChange);
    void step(float dt);
    bool atRest() const { return strain == 0 && rate == 0; }
  };
  Mode sideways_, upright_;
};

}  // namespace jelly
