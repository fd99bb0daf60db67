// An icon that shows the gesture of the device the player last used: a swipe
// or a tap on a touch screen (or with the mouse), a key of the keyboard, a
// button or the d-pad of a gamepad. Hints and the menu's hand carry one, so
// they always show what the player's own hands would do.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/input.h"

namespace jelly {

struct DeviceIcons {
  std::string touch, keyboard, gamepad;  // icon names (content/icons.h)
  const std::string& of(engine::InputDevice device) const;
};

class DeviceIcon : public engine::BehaviourOf<DeviceIcon> {
 public:
  DeviceIcons icons;

  void Start() override { show(); }
  void Update() override { show(); }

 private:
  void show();
};

}  // namespace jelly
