// Chooses the drawing buffer's scale (buffer pixels per density-independent
// pixel) from the measured frame times, so that a screen of many pixels keeps
// the display's frame rate at the cost of sharpness.
//
// The scale moves on a ladder between the device's own density and a floor.
// Every couple of seconds the median frame interval of that window is judged
// against 60 frames a second: clearly slower steps down at once, as far as the
// pixel count suggests; a while at 60 or faster steps up one rung. A rung
// that proved too slow is tried again only after a wait that doubles each
// time, so the scale settles instead of flickering. Long stalls (a hidden
// page, a breakpoint) are not frame times and are left out.
#pragma once

#include <vector>

namespace engine {

class ResolutionGovernor {
 public:
  // `deviceScale` is the most the buffer may hold (the device pixel ratio);
  // `floorScale` the least, whatever the frame times.
  explicit ResolutionGovernor(float deviceScale, float floorScale = 1.0f);

  // Starts again from a new device scale (the page moved to another screen or
  // was zoomed); a scale equal to the current one changes nothing.
  void setDeviceScale(float deviceScale);

  // One frame's interval in seconds; true when it changed scale().
  bool addFrame(double seconds);

  // Holds the scale at `scale` (within the device's and the floor's) whatever
  // the frame times, for measuring a frame at a known size; 0 lets the frame
  // times choose again.
  void hold(float scale);

  float scale() const;
  // scale() split in two, canvasScale() * sceneScale() == scale(): the
  // drawing buffer takes the scale down to one pixel per density-independent
  // pixel (or the device's own, if it has fewer), so the interface drawn into
  // it is never blurrier than that; below it the 3D scene alone is drawn at
  // sceneScale() of the buffer's pixels and stretched.
  float canvasScale() const;
  float sceneScale() const { return scale() / canvasScale(); }
  // The median frame interval of the last full window (0 before the first).
  double windowMedian() const { return lastMedian_; }

 private:
  void buildLadder();
  void judgeWindow(double median);
  void moveTo(int rung);

  float deviceScale_;
  float floorScale_;
  std::vector<float> ladder_;       // the scales, largest (the device's) first
  std::vector<double> waitBefore_;  // per rung: steady seconds needed before trying it
  int rung_ = 0;
  std::vector<double> window_;      // this window's frame intervals
  double windowSeconds_ = 0;
  double settleLeft_ = 0;           // seconds still skipped after a change
  bool triedFromBelow_ = false;    // the current rung was reached by a step up
  double steadySeconds_ = 0;        // time at 60 frames a second since the last change
  double lastMedian_ = 0;
  float held_ = 0;                  // the scale asked of hold(), 0 for none
};

}  // namespace engine
