/*
 * Raises an object from where it was enabled and fades its text out, starting afresh on each
 * enable.
 */
#include "scenes/effects.h"

#include <algorithm>

#include "platform/time.h"
#include "platform/ui.h"

namespace jelly {

void RiseAndFade::OnEnable() {
  origin_ = transform().position();
  // With a target, origin_ becomes an offset that Update adds to the target's current position.
  if (follow) origin_ -= follow.transform().position();
  age_ = 0;
}

void RiseAndFade::Update() {
  age_ += engine::Time::deltaTime();
  const engine::Vec3 base = follow ? follow.transform().position() + origin_ : origin_;
  transform().setPosition(base + engine::Vec3(0, riseSpeed * std::min(age_, fadeTime), 0));
  if (auto* text = GetComponent<engine::TextMesh>()) text->color.a = std::clamp(1 - age_ / fadeTime, 0.0f, 1.0f);
}

}  // namespace jelly
