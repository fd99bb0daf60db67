#include "content/sound_synth.h"

#include <algorithm>
#include <cmath>

namespace jelly {

namespace {

constexpr double kRate = kSynthSampleRate;
constexpr double kTau = 6.283185307179586;

double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A small deterministic noise source (the same sounds every run).
class Noise {
 public:
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / double(1u << 24) * 2 - 1;
  }

 private:
  uint32_t state_ = 12345;
};

// Mixes into a buffer; a loop's buffer wraps, so tails ring into its start.
class Mix {
 public:
  Mix(double seconds, bool wraps) : samples_(static_cast<size_t>(seconds * kRate), 0.0), wraps_(wraps) {}
  void add(long index, double value) {
    const long n = static_cast<long>(samples_.size());
    if (wraps_) {
      // A note runs past the end by less than the loop's length: a step
      // back is the remainder without its division.
      while (index >= n) index -= n;
      while (index < 0) index += n;
    }
    if (index >= 0 && index < n) samples_[index] += value;
  }
  size_t size() const { return samples_.size(); }
  // A gentle limiter, then 16 bits.
  std::vector<int16_t> finish(double gain) const {
    std::vector<int16_t> out(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i)
      out[i] = static_cast<int16_t>(std::tanh(samples_[i] * gain) * 30000);
    return out;
  }

 private:
  std::vector<double> samples_;
  bool wraps_;
};

// A sine and an exponential decay stepped sample by sample (a rotation and a
// product) instead of a sin() and an exp() at every sample: the soundtrack is
// made in the first seconds of the game, where its cost shows as a stall.
class SteppedSine {
 public:
  explicit SteppedSine(double hz) : cosStep_(std::cos(kTau * hz / kRate)), sinStep_(std::sin(kTau * hz / kRate)) {}
  double sin() const { return s_; }
  double cos() const { return c_; }
  void step() {
    const double s = s_ * cosStep_ + c_ * sinStep_;
    c_ = c_ * cosStep_ - s_ * sinStep_;
    s_ = s;
  }

 private:
  double cosStep_, sinStep_;
  double s_ = 0, c_ = 1;
};

class SteppedDecay {
 public:
  // exp(-t / timeConstant), t in samples from now.
  explicit SteppedDecay(double timeConstant) : factor_(std::exp(-1 / (timeConstant * kRate))) {}
  double value() const { return value_; }
  void step() { value_ *= factor_; }

 private:
  double factor_;
  double value_ = 1;
};

// A bell-like arpeggio note: sine with two soft overtones, quick attack,
// exponential decay.
void bellNote(Mix& mix, double start, double hz, double level) {
  const double length = 0.45;
  SteppedSine wave(hz);
  SteppedDecay decay(0.16);
  for (long i = 0; i < static_cast<long>(length * kRate); ++i, wave.step(), decay.step()) {
    const double t = i / kRate;
    const double envelope = std::min(1.0, t / 0.005) * decay.value();
    // sin p + 0.3 sin 2p + 0.08 sin 3p, with sin 2p = 2 sin p cos p and
    // sin 3p = 3 sin p - 4 sin^3 p.
    const double s = wave.sin(), c = wave.cos();
    const double v = s + 0.6 * s * c + 0.08 * s * (3 - 4 * s * s);
    mix.add(static_cast<long>(start * kRate) + i, level * envelope * v);
  }
}

// A round bass note: a triangle wave softened towards a sine.
void bassNote(Mix& mix, double start, double length, double hz, double level) {
  SteppedSine wave(hz);
  SteppedDecay body(0.1);
  for (long i = 0; i < static_cast<long>((length + 0.12) * kRate); ++i, wave.step(), body.step()) {
    const double t = i / kRate;
    const double attack = std::min(1.0, t / 0.012);
    const double release = t < length ? 1.0 : std::exp(-(t - length) / 0.04);
    const double envelope = attack * release * (0.65 + 0.35 * body.value());
    const double cycle = std::fmod(hz * t, 1.0);
    const double triangle = 4 * std::abs(cycle - 0.5) - 1;
    const double v = 0.6 * triangle + 0.4 * wave.sin();
    mix.add(static_cast<long>(start * kRate) + i, level * envelope * v);
  }
}

// A soft kick: a sine falling in pitch.
void kick(Mix& mix, double start, double level) {
  double phase = 0;
  for (long i = 0; i < static_cast<long>(0.16 * kRate); ++i) {
    const double t = i / kRate;
    phase += kTau * (45 + 70 * std::exp(-t / 0.03)) / kRate;
    mix.add(static_cast<long>(start * kRate) + i, level * std::exp(-t / 0.05) * std::sin(phase));
  }
}

void hat(Mix& mix, Noise& noise, double start, double level) {
  double previous = 0;
  for (long i = 0; i < static_cast<long>(0.04 * kRate); ++i) {
    const double t = i / kRate;
    const double n = noise.next();
    const double high = n - previous;   // a crude high-pass keeps it airy
    previous = n;
    mix.add(static_cast<long>(start * kRate) + i, level * std::exp(-t / 0.012) * high);
  }
}

struct Chord {
  int bass;
  int tones[4];
};

// I - V - vi - IV - I - V - IV - V in C major, one bar each.
constexpr Chord kProgression[] = {
    {36, {60, 64, 67, 72}},
    {43, {59, 62, 67, 71}},
    {45, {60, 64, 69, 72}},
    {41, {60, 65, 69, 72}},
    {36, {60, 64, 67, 72}},
    {43, {59, 62, 67, 71}},
    {41, {60, 65, 69, 72}},
    {43, {59, 62, 67, 74}},
};
constexpr int kArpeggio[8] = {0, 1, 2, 3, 2, 3, 1, 2};

}  // namespace

std::vector<int16_t> synthesizeSoundtrack() {
  constexpr double kBeat = 60.0 / 128;
  constexpr int kBars = 8;
  Mix mix(kBars * 4 * kBeat, true);
  Noise noise;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kProgression[bar];
    const double barStart = bar * 4 * kBeat;
    // The arpeggio climbs an octave in the middle of the second half.
    const int lift = (bar == 4 || bar == 5) ? 12 : 0;
    for (int step = 0; step < 8; ++step)
      bellNote(mix, barStart + step * kBeat / 2, midiToHz(chord.tones[kArpeggio[step]] + lift), 0.16);
    for (int beat = 0; beat < 4; ++beat) {
      const double at = barStart + beat * kBeat;
      const int note = beat == 3 ? chord.bass + 12 : chord.bass;
      bassNote(mix, at, kBeat * 0.8, midiToHz(note), 0.3);
      if (beat % 2 == 0) kick(mix, at, 0.35);
      hat(mix, noise, at + kBeat / 2, 0.05);
    }
  }
  return mix.finish(1.1);
}

std::vector<int16_t> synthesizePoint() {
  Mix mix(0.22, false);
  const double notes[2][2] = {{0.0, 1318.5}, {0.06, 1975.5}};   // E6 then B6
  for (const auto& note : notes) {
    for (long i = 0; i < static_cast<long>(0.16 * kRate); ++i) {
      const double t = i / kRate;
      const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / 0.05);
      const double phase = kTau * note[1] * t;
      mix.add(static_cast<long>(note[0] * kRate) + i,
              0.5 * envelope * (std::sin(phase) + 0.2 * std::sin(2 * phase)));
    }
  }
  return mix.finish(1.0);
}

std::vector<int16_t> synthesizeHit() {
  Mix mix(0.42, false);
  Noise noise;
  double phase = 0, low = 0;
  for (size_t i = 0; i < mix.size(); ++i) {
    const double t = i / kRate;
    // The thud: a pitch dropping from 180 Hz to 45 Hz.
    phase += kTau * (45 + 135 * std::exp(-t / 0.06)) / kRate;
    const double thud = std::exp(-t / 0.11) * std::sin(phase);
    // The squelch: dull noise throbbing at 24 Hz.
    low += 0.08 * (noise.next() - low);
    const double throb = 0.5 + 0.5 * std::sin(kTau * 24 * t);
    const double squelch = 2.5 * low * throb * std::exp(-t / 0.09);
    mix.add(static_cast<long>(i), 0.7 * thud + 0.5 * squelch);
  }
  return mix.finish(1.3);
}

// A lane change: a short soft whoosh, band-limited noise swept upwards, so a
// swipe is heard without a note that would tire at every lane.
std::vector<int16_t> synthesizeLane() {
  Mix mix(0.12, false);
  Noise noise;
  double low = 0, lower = 0;
  for (size_t i = 0; i < mix.size(); ++i) {
    const double t = i / kRate;
    // The filter opens as the sound goes: the whoosh rises.
    const double cut = 0.05 + 0.35 * t / 0.12;
    low += cut * (noise.next() - low);
    lower += cut * (low - lower);
    const double envelope = std::min(1.0, t / 0.01) * std::exp(-t / 0.022);
    mix.add(static_cast<long>(i), 1.6 * envelope * (low - lower));
  }
  return mix.finish(1.6);
}

// A turn of the figure: a quick wooden blip whose pitch slides up a fifth.
std::vector<int16_t> synthesizeTurn() {
  Mix mix(0.07, false);
  double phase = 0;
  for (size_t i = 0; i < mix.size(); ++i) {
    const double t = i / kRate;
    phase += kTau * (660 + 330 * std::min(1.0, t / 0.03)) / kRate;
    const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / 0.015);
    mix.add(static_cast<long>(i), 0.45 * envelope * (std::sin(phase) + 0.3 * std::sin(3 * phase)));
  }
  return mix.finish(1.0);
}

std::vector<int16_t> synthesizeClick() {
  Mix mix(0.03, false);
  for (size_t i = 0; i < mix.size(); ++i) {
    const double t = i / kRate;
    mix.add(static_cast<long>(i), 0.5 * std::exp(-t / 0.004) * std::sin(kTau * 1800 * t));
  }
  return mix.finish(1.0);
}

}  // namespace jelly
