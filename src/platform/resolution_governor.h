// Chooses the drawing buffer's scale (buffer pixels per density-independent
// pixel) from the measured frame times, so that a screen of many pixels keeps
// the display's frame rate at the cost of sharpness.
//
// The scale moves on a ladder between the device's own density and a floor.
// Every couple of seconds the frames of that window are judged against 60
// frames a second by their mean interval: the window's length over its frame
// count, the frame rate the player saw. Each interval is taken when the frame
// function runs, and the moment it runs within its refresh varies; that moves
// single intervals but not their sum, so the mean ignores it (to within one
// frame at the window's ends, so the frame's own clock serves as well as the
// browser's refresh timestamps), where a median of the intervals rises with
// it. A median would also miss frames that really were shown late: with one
// frame in three a refresh late, most intervals are still one refresh long.
// The mean holds at any refresh rate: a page whose frames are not held to the
// display's refresh shows what they cost, and a 120 Hz display showing 90
// frames a second is at 60 or better, while one whose frames take two
// refreshes and every third frame three is at 51, though most of its
// intervals are those of 60.
//
// A window clearly slower than 60 steps down: one rung, or as far as the
// pixel count suggests when it shows 30 frames a second or fewer. A rung that
// has held 60 for a while forgives one window of 40 frames a second or more
// (a moment of load elsewhere on the machine) and steps down at a second one
// before it has held as long again. A while at 60 or faster steps up one
// rung. A rung that proved too slow is tried again only after a wait that
// doubles each time, so the scale settles instead of flickering. Long stalls
// (a hidden page, a breakpoint) are not frame times and are left out.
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
  // The mean frame interval of the last full window (0 before the first).
  double windowMean() const { return lastMean_; }

 private:
  void buildLadder();
  void judgeWindow(double mean);
  void stepDown(double mean);
  void moveTo(int rung);

  float deviceScale_;
  float floorScale_;
  std::vector<float> ladder_;       // the scales, largest (the device's) first
  std::vector<double> waitBefore_;  // per rung: steady seconds needed before trying it
  int rung_ = 0;
  int windowFrames_ = 0;            // this window's frames
  double windowSeconds_ = 0;        // and their intervals' sum
  double settleLeft_ = 0;           // seconds still skipped after a change
  bool triedFromBelow_ = false;    // the current rung was reached by a step up
  double steadySeconds_ = 0;        // time at 60 frames a second since the last change
  double lastMean_ = 0;
  float held_ = 0;                  // the scale asked of hold(), 0 for none
};

}  // namespace engine
