// Everything a run of the program sets up around the engine: the seed, the
// data directory (saved keys, analytics), the scenes, scripted input and the
// autopilot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/game_loop.h"

namespace jelly {

class Session {
 public:
  Session();
  ~Session();
  // Prepares the engine and loads the first scene; false with a message for bad input.
  bool open(const Options& options, std::string& error);
  // Feeds scripted input and the autopilot into the loop's frames.
  void attach(GameLoop& loop);
  uint64_t seed() const { return seed_; }
  const std::string& dataDir() const { return dataDir_; }

 private:
  // What plays the game besides the player: scripted input, the autopilot.
  struct InputSources;
  std::unique_ptr<InputSources> inputs_;
  uint64_t seed_ = 0;
  std::string dataDir_;
};

// A window frontend: the window, the GL ES renderer and the sound; null with
// a message when the window or the renderer cannot start.
std::unique_ptr<Frontend> makeWindowFrontend(const Options& options, std::string& error);
// Runs the loop to its end (natively) or hands it to the browser.
void runLoop(GameLoop& loop);

}  // namespace jelly
