// A window with a GL context and its input, behind one small interface
// (GLFW natively, the canvas on the web).
#pragma once

#include <memory>
#include <string>

namespace engine {

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;
  // Creates the window and its GLES 3.0 context; false with a message on failure.
  virtual bool open(int width, int height, const std::string& title, std::string& error) = 0;
  // Feeds input events (touches, keys) to engine::Input; false once the user closes it.
  virtual bool pollEvents() = 0;
  virtual void swapBuffers() = 0;
  virtual void framebufferSize(int& width, int& height) = 0;
  // True once after the window lost focus (the game pauses).
  virtual bool takeFocusLost() = 0;
  // Keeps the screen from dimming or locking while `awake` (phones); called
  // every frame. Nothing where the system does not ask.
  virtual void keepScreenAwake(bool /*awake*/) {}
};

// The desktop's GLFW window (desktop build only; the window tests and
// benchmarks open it directly). The program asks host::makeWindow().
std::unique_ptr<WindowBackend> makeGlfwWindow();

}  // namespace engine
