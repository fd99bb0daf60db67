// The game's sounds, synthesized at start (there are no audio files):
// 22050 Hz mono 16-bit clips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kSynthSampleRate = 22050;

struct SynthClip {
  std::string name;
  std::vector<int16_t> samples;
};

// "soundtrack" (a seamless 15 s loop), "point", "hit" and "click".
std::vector<SynthClip> synthesizeClips();

std::vector<int16_t> synthesizeSoundtrack();
std::vector<int16_t> synthesizePoint();
std::vector<int16_t> synthesizeHit();
std::vector<int16_t> synthesizeClick();

}  // namespace engine
