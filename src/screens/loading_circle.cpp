/*
 * Turns the rectangle by rotateSpeed times the frame time, for example 4 degrees in a 0.02-second
 * frame at 200.
 */
#include "screens/loading_circle.h"

#include "platform/time.h"

namespace jelly {

void LoadingCircle::Start() { rectComponent = GetComponent<engine::RectTransform>(); }

void LoadingCircle::Update() {
  if (rectComponent) rectComponent->rotateZ(rotateSpeed * engine::Time::deltaTime());
}

}  // namespace jelly
