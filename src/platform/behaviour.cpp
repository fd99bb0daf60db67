#include "behaviour.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::startRoutine(Routine routine) {
  // The first step runs at once; a routine that finishes there is not kept.
  if (routine.step()) routines_.push_back(std::move(routine));
}

void Behaviour::stepRoutines() {
  // Routines started while stepping are appended and were already stepped once.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    Routine current = std::move(routines_[i]);
    const bool goesOn = current.step();
    if (i < routines_.size()) routines_[i] = std::move(current);
    if (!goesOn && i < routines_.size()) routines_[i].reset();
  }
  std::erase_if(routines_, [](const Routine& r) { return r.done(); });
}

}  // namespace engine
