#include "platform/resolution_governor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// The rungs below the device's own density; each costs about 0.6 to 0.8 of
// the pixels of the one above.
constexpr std::array<float, 9> kRungs = {3.0f, 2.5f, 2.0f, 1.75f, 1.5f, 1.25f, 1.0f, 0.875f, 0.75f};

constexpr double kWindowSeconds = 2.0;     // frame times judged together
constexpr double kStartSeconds = 2.0;      // the page's first frames compile shaders and build the scene
constexpr double kSettleSeconds = 0.5;     // after a change: the buffer is new, the first frames are not typical
constexpr double kStallSeconds = 0.25;     // an interval this long is a stall, not a frame
constexpr double kPeriod = 1.0 / 60;       // the frame time to hold
constexpr double kSlowShare = 1.12;        // slower than the period by this much: too many pixels
constexpr double kForgivableShare = 1.5;   // up to this (40 frames a second), one window may be forgiven
constexpr double kMuchSlowerShare = 2.0;   // beyond this (30 frames a second), more than one rung may go
constexpr double kSteadyShare = 1.05;      // within this of the period: room to try more pixels
constexpr double kFirstWait = 6.0;         // steady seconds before trying a rung above
constexpr double kLongestWait = 120.0;     // the wait doubles at each failure up to this
constexpr double kForgivenAfter = 6.0;     // steady seconds after which one somewhat slow window is forgiven

}  // namespace

ResolutionGovernor::ResolutionGovernor(float deviceScale, float floorScale)
    : deviceScale_(deviceScale > 0 ? deviceScale : 1.0f),
      floorScale_(std::min(floorScale > 0 ? floorScale : 1.0f, deviceScale_)) {
  buildLadder();
}

void ResolutionGovernor::buildLadder() {
  ladder_ = {deviceScale_};
  for (float rung : kRungs)
    if (rung < ladder_.back() - 0.01f && rung >= floorScale_ - 1e-4f) ladder_.push_back(rung);
  if (ladder_.back() > floorScale_ + 1e-4f) ladder_.push_back(floorScale_);
  waitBefore_.assign(ladder_.size(), kFirstWait);
  rung_ = 0;
  windowFrames_ = 0;
  windowSeconds_ = 0;
  settleLeft_ = kStartSeconds;
  steadySeconds_ = 0;
  triedFromBelow_ = false;
}

float ResolutionGovernor::scale() const {
  return held_ > 0 ? std::clamp(held_, floorScale_, deviceScale_) : ladder_[rung_];
}

float ResolutionGovernor::canvasScale() const { return std::min(deviceScale_, std::max(scale(), 1.0f)); }

void ResolutionGovernor::setDeviceScale(float deviceScale) {
  if (!(deviceScale > 0) || std::abs(deviceScale - deviceScale_) < 1e-4f) return;
  deviceScale_ = deviceScale;
  floorScale_ = std::min(floorScale_, deviceScale_);
  buildLadder();
}

void ResolutionGovernor::hold(float scale) {
  held_ = scale > 0 ? scale : 0.0f;
}

bool ResolutionGovernor::addFrame(double seconds) {
  if (held_ > 0 || !(seconds > 0) || seconds > kStallSeconds) return false;
  if (settleLeft_ > 0) {
    settleLeft_ -= seconds;
    return false;
  }
  ++windowFrames_;
  windowSeconds_ += seconds;
  if (windowSeconds_ < kWindowSeconds) return false;
  const int before = rung_;
  const double windowLength = windowSeconds_;
  lastMean_ = windowSeconds_ / windowFrames_;
  windowFrames_ = 0;
  windowSeconds_ = 0;
  judgeWindow(lastMean_);
  if (rung_ == before && lastMean_ <= kPeriod * kSteadyShare) steadySeconds_ += windowLength;
  return rung_ != before;
}

void ResolutionGovernor::judgeWindow(double windowMean) {
  if (windowMean > kPeriod * kSlowShare) {
    if (rung_ == static_cast<int>(ladder_.size()) - 1) return;
    // One somewhat slow window at a rung that has held is more likely a
    // moment of load elsewhere than too many pixels. The rung must hold as
    // long again before the next such window is forgiven.
    if (windowMean <= kPeriod * kForgivableShare && steadySeconds_ >= kForgivenAfter) {
      steadySeconds_ = 0;
      return;
    }
    stepDown(windowMean);
    return;
  }
  if (windowMean <= kPeriod * kSteadyShare && rung_ > 0 && steadySeconds_ >= waitBefore_[rung_ - 1]) {
    moveTo(rung_ - 1);
    triedFromBelow_ = true;
  }
}

void ResolutionGovernor::stepDown(double windowMean) {
  const int last = static_cast<int>(ladder_.size()) - 1;
  // The rung left proved too slow: wait longer before trying it again.
  waitBefore_[rung_] = std::min(waitBefore_[rung_] * 2, kLongestWait);
  // A rung just tried from below goes back to the one that held, and so does
  // one somewhat slow: part of a frame's time does not go with its pixels, so
  // the pixel count overstates how far to go. From a much slower one, go
  // straight to the rung whose pixels should fit the period, drawing time
  // going with the pixel count, the square of the scale.
  int target = rung_ + 1;
  if (!triedFromBelow_ && windowMean > kPeriod * kMuchSlowerShare) {
    const double fitting = scale() * std::sqrt(kPeriod / windowMean);
    while (target < last && ladder_[target] > fitting) ++target;
  }
  moveTo(target);
}

void ResolutionGovernor::moveTo(int rung) {
  rung_ = rung;
  triedFromBelow_ = false;
  settleLeft_ = kSettleSeconds;
  steadySeconds_ = 0;
}

}  // namespace engine
