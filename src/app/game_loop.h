// One frame function for every platform: the desktop loop calls step() until
// it returns false; the browser calls it from its animation frame.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace jelly {

// What a platform does around each engine frame (poll, draw, present).
class Frontend {
 public:
  virtual ~Frontend() = default;
  // Gathers input and gives the raw time step; false when the user closed the game.
  virtual bool beginFrame(float& rawStep) = 0;
  // Draws the frame (frameNumber counts from 1).
  virtual void endFrame(long frameNumber) = 0;
  // After the last frame: false, with the reason, if it failed to deliver
  // something asked of it (a screenshot).
  virtual bool finish(std::string&) { return true; }
};

class Headless : public Frontend {
 public:
  explicit Headless(double fps) : step_(static_cast<float>(1.0 / fps)) {}
  bool beginFrame(float& rawStep) override {
    rawStep = step_;
    return true;
  }
  void endFrame(long) override {}

 private:
  float step_;
};

class GameLoop {
 public:
  GameLoop(const Options& options, std::unique_ptr<Frontend> frontend);
  ~GameLoop();
  // Runs one frame; false once the run is over (frame limit, quit, window closed).
  bool step();
  long frames() const { return frames_; }
  // The scene of the frame last drawn (the active scene may be newer: a
  // load switches after the drawing).
  const std::string& drawnScene() const { return drawnScene_; }
  // The scene loads made by the frame last drawn: a restarted run is drawn
  // under the same scene name as the run before it, one load later.
  size_t drawnLoad() const { return drawnLoad_; }
  // See Frontend::finish.
  bool finish(std::string& error) { return frontend_->finish(error); }
  // Called before every engine frame (scripted input, the autopilot).
  void addBeforeFrame(std::function<void(long frameNumber)> hook) { hooks_.push_back(std::move(hook)); }

 private:
  Options options_;
  std::unique_ptr<Frontend> frontend_;
  std::vector<std::function<void(long)>> hooks_;
  long frames_ = 0;
  std::string drawnScene_;
  size_t drawnLoad_ = 0;
};

}  // namespace jelly
