#include "content/content.h"

#include "content/icons.h"
#include "content/materials.h"
#include "content/sound_synth.h"
#include "platform/audio.h"
#include "platform/surface_look.h"

namespace jelly {

namespace {

void registerSounds() {
  struct Sound {
    const char* name;
    std::vector<int16_t> (*synthesize)();
  };
  static constexpr Sound kSounds[] = {
      {"soundtrack", synthesizeSoundtrack},
      {"point",      synthesizePoint},
      {"hit",        synthesizeHit},
      {"click",      synthesizeClick},
      {"lane",       synthesizeLane},
      {"turn",       synthesizeTurn},
  };
  for (const Sound& sound : kSounds) engine::registerClip({sound.name, kSynthSampleRate, sound.synthesize});
}

// Three lanes across the road: solid lines just inside each side, dashed
// lines between the lanes, and faint bands along it.
void registerRoadLook() {
  engine::SurfaceLook road;
  road.lanes = 3;
  road.laneLineHalfWidth = 0.03f;
  road.dashesPerRepeat = 40;
  road.dashFraction = 0.55f;
  road.edgeInset = 0.03f;
  road.edgeHalfWidth = 0.015f;
  road.bandsPerRepeat = 60;
  road.bandDepth = 0.05f;
  road.paintWhiteness = 0.75f;
  engine::registerSurfaceLook(kRoadLook, road);
}

}  // namespace

void registerContent() {
  registerSounds();
  registerIcons();
  registerRoadLook();
  registerMaterials();
}

}  // namespace jelly
