// Components with lifecycle hooks (see object.h for the order the engine runs them).
#pragma once

#include <vector>

#include "object.h"
#include "routine.h"

namespace engine {

class Behaviour : public Component {
 public:
  Behaviour() = default;
  // A copy (from a template) starts afresh: not started, no routines.
  Behaviour(const Behaviour& o) : Component(o) {}
  ~Behaviour() override;

  bool isBehaviour() const override { return true; }

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnGUI() {}
  // Each time the object becomes active in the hierarchy (also after creation when active).
  virtual void OnEnable() {}
  virtual void OnTriggerEnter(GameObject /*other*/) {}
  // Once, when the object is destroyed or its scene unloaded (after Awake
  // only). Objects around it may already be gone: touch only your own state.
  virtual void OnDestroy() {}
  // The program is about to end (its last frame is over, the window closed).
  virtual void OnApplicationQuit() {}
  // The page or app went to the background (true) or came back (false). In
  // the background no frame may come again: what must outlive it is saved now.
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Starts a routine owned by this behaviour; its first step runs at once.
  void startRoutine(Routine routine);
  bool hasRoutines() const { return !routines_.empty(); }
  // Resumes the routines whose wait is over (called by the engine).
  void stepRoutines();

  bool started() const { return started_; }

 private:
  friend class World;
  bool started_ = false;
  bool awoken_ = false;
  std::vector<Routine> routines_;
};

template <class Derived>
using BehaviourOf = ComponentOf<Derived, Behaviour>;

}  // namespace engine
