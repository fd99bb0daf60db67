// The engine loop: one frame function that every platform calls.
#pragma once

#include <cstdint>

namespace engine {

class Engine {
 public:
  // Resets every engine subsystem (objects, scenes, time, input, ...).
  static void reset();
  // Runs one frame with the given raw time step (seconds): runFrame, then
  // finishFrame. A program that draws does so between the two.
  static void frame(float rawStep);
  // Everything of a frame up to its destroys: the frame to draw.
  static void runFrame(float rawStep);
  // The end of the frame, after it is drawn: a scene load asked for switches
  // the scene now, so a new scene is first drawn once it has run a frame
  // (started, updated), never as it stands straight after building; then
  // the frame's saved keys go to the disk.
  static void finishFrame();
  static long frameCount();

  // The program is about to end (after its last frame): every live behaviour
  // hears OnApplicationQuit. The caller makes the last save after it.
  static void applicationQuit();
  // The program went to the background (paused) or came back: every live
  // behaviour hears OnApplicationPause, and what they changed is saved at
  // once, since no frame may come before the page or app is gone.
  static void applicationPause(bool paused);
};

}  // namespace engine
