// Starts the analytics service when its scene starts. The jelly and the
// obstacle creator ask for the same start-up; the service makes every request
// after the first harmless.
#pragma once

#include "platform/behaviour.h"

namespace jelly {

class AnalyticsManager : public engine::BehaviourOf<AnalyticsManager> {
 public:
  void Start() override;
};

}  // namespace jelly
