/*
 * Each enable restarts the rise and fade from the text's current position.
 */
#include "scenes/effects.h"

#include <algorithm>

#include "platform/time.h"
#include "platform/ui.h"

namespace jelly {

void RiseAndFade::OnEnable() {
  origin_ = transform().position();
  age_ = 0;
}

void RiseAndFade::Update() {
  age_ += engine::Time::deltaTime();
  // Overwrites any later move; the rise ends at 0.5 * 1.2 = 0.6 units.
  transform().setPosition(origin_ + engine::Vec3(0, riseSpeed * std::min(age_, fadeTime), 0));
  if (auto* text = GetComponent<engine::TextMesh>()) text->color.a = std::clamp(1 - age_ / fadeTime, 0.0f, 1.0f);
}

}  // namespace jelly
