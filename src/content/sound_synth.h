// The game's sounds, synthesized by the program (there are no audio files):
// 22050 Hz mono 16-bit clips.
#pragma once

#include <cstdint>
#include <vector>

namespace jelly {

inline constexpr int kSynthSampleRate = 22050;

// "soundtrack": a seamless 15 s loop.
std::vector<int16_t> synthesizeSoundtrack();
std::vector<int16_t> synthesizePoint();
std::vector<int16_t> synthesizeHit();
std::vector<int16_t> synthesizeClick();
std::vector<int16_t> synthesizeLane();  // a lane change
std::vector<int16_t> synthesizeTurn();  // a turn of the figure

}  // namespace jelly
