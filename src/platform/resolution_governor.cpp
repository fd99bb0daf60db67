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
constexpr double kSteadyShare = 1.05;      // within this of the period: room to try more pixels
constexpr double kFirstWait = 6.0;         // steady seconds before trying a rung above
constexpr double kLongestWait = 120.0;     // the wait doubles at each failure up to this

double median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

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
  window_.clear();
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
  window_.push_back(seconds);
  windowSeconds_ += seconds;
  if (windowSeconds_ < kWindowSeconds) return false;
  const int before = rung_;
  const double windowLength = windowSeconds_;
  lastMedian_ = median(window_);
  window_.clear();
  windowSeconds_ = 0;
  judgeWindow(lastMedian_);
  if (rung_ == before && lastMedian_ <= kPeriod * kSteadyShare) steadySeconds_ += windowLength;
  return rung_ != before;
}

void ResolutionGovernor::judgeWindow(double windowMedian) {
  const int last = static_cast<int>(ladder_.size()) - 1;
  if (windowMedian > kPeriod * kSlowShare) {
    if (rung_ == last) return;
    // The rung left proved too slow: wait longer before trying it again.
    waitBefore_[rung_] = std::min(waitBefore_[rung_] * 2, kLongestWait);
    // A rung just tried from below goes back to the one that held. Otherwise
    // drawing time goes with the pixel count, the square of the scale: go
    // straight to the rung whose pixels should fit the period.
    int target = rung_ + 1;
    if (!triedFromBelow_) {
      const double fitting = scale() * std::sqrt(kPeriod / windowMedian);
      while (target < last && ladder_[target] > fitting) ++target;
    }
    moveTo(target);
    return;
  }
  if (windowMedian <= kPeriod * kSteadyShare && rung_ > 0 && steadySeconds_ >= waitBefore_[rung_ - 1]) {
    moveTo(rung_ - 1);
    triedFromBelow_ = true;
  }
}

void ResolutionGovernor::moveTo(int rung) {
  rung_ = rung;
  triedFromBelow_ = false;
  settleLeft_ = kSettleSeconds;
  steadySeconds_ = 0;
}

}  // namespace engine
