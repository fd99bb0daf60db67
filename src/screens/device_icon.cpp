/*
 * Picks the icon name for the last used input device and puts it on the object's RawImage, at the
 * start and on every update.
 */
#include "screens/device_icon.h"

#include "platform/ui.h"

namespace jelly {

const std::string& DeviceIcons::of(engine::InputDevice device) const {
  switch (device) {
    case engine::InputDevice::Keyboard: return keyboard;
    case engine::InputDevice::Gamepad: return gamepad;
    case engine::InputDevice::Touch: break;
  }
  return touch;
}

void DeviceIcon::show() {
  auto* image = gameObject().GetComponent<engine::RawImage>();
  if (image == nullptr) return;
  const std::string& name = icons.of(engine::Input::lastDevice());
  // Runs every frame, so the texture is assigned only when its name changes.
  if (image->texture.name != name) image->texture = {name};
}

}  // namespace jelly
