// The desktop window: GLFW with a GL ES 3.0 context. The mouse acts as one
// finger (press, drag, release), the keyboard's arrows, WASD, space, Esc and
// P and Enter are passed on by name, gamepads are sampled every frame
// (glfw_gamepad.h), and positions reach the game in framebuffer
// pixels with y growing upwards.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "glfw_gamepad.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/window_backend.h"

namespace engine {

namespace {

struct KeyName {
  int key;
  const char* name;
};

constexpr KeyName kKeys[] = {
    {GLFW_KEY_LEFT,   "left"},
    {GLFW_KEY_RIGHT,  "right"},
    {GLFW_KEY_UP,     "up"},
    {GLFW_KEY_DOWN,   "down"},
    {GLFW_KEY_A,      "a"},
    {GLFW_KEY_D,      "d"},
    {GLFW_KEY_W,      "w"},
    {GLFW_KEY_S,      "s"},
    {GLFW_KEY_SPACE,  "space"},
    {GLFW_KEY_ESCAPE, "escape"},
    {GLFW_KEY_P,      "p"},
    {GLFW_KEY_R,      "r"},
    {GLFW_KEY_ENTER,  "enter"},
    {GLFW_KEY_KP_ENTER, "enter"},
};

constexpr int kFinger = 0;

std::string lastGlfwError;

void rememberError(int /*code*/, const char* description) { lastGlfwError = description; }

bool envFlag(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && std::strcmp(value, "1") == 0;
}

class GlfwWindow final : public WindowBackend {
 public:
  ~GlfwWindow() override {
    if (window_ != nullptr) glfwDestroyWindow(window_);
    if (initialised_) glfwTerminate();
  }

  bool open(int width, int height, const std::string& title, std::string& error) override {
    if (window_ != nullptr) {
      error = "the window is already open";
      return false;
    }
    glfwSetErrorCallback(rememberError);
    if (!glfwInit()) {
      error = "cannot start GLFW: " + lastGlfwError;
      return false;
    }
    initialised_ = true;
    fitToScreen(width, height);
    window_ = createWindow(width, height, title);
    if (window_ == nullptr) {
      error = "cannot open a window with an OpenGL ES 3.0 context: " + lastGlfwError;
      return false;
    }
    glfwMakeContextCurrent(window_);
    // Benchmarks measure frames, not the display's refresh.
    glfwSwapInterval(envFlag("JELLYRUN_NO_VSYNC") ? 0 : 1);
    glfwSetWindowUserPointer(window_, this);
    glfwSetFramebufferSizeCallback(window_, onFramebufferSize);
    glfwSetMouseButtonCallback(window_, onMouseButton);
    glfwSetCursorPosCallback(window_, onCursorMove);
    glfwSetKeyCallback(window_, onKey);
    glfwSetWindowFocusCallback(window_, onFocus);
    int fw = 0, fh = 0;
    glfwGetFramebufferSize(window_, &fw, &fh);
    Screen::setSize(fw, fh);
    Input::assumeDevice(InputDevice::Keyboard);
    glfwSetWindowContentScaleCallback(window_, onContentScale);
    float xScale = 1, yScale = 1;
    glfwGetWindowContentScale(window_, &xScale, &yScale);
    Screen::setDensity(xScale);
    return true;
  }

  bool pollEvents() override {
    if (window_ == nullptr) return false;
    glfwPollEvents();
    sampleGlfwGamepads();
    return !glfwWindowShouldClose(window_);
  }

  void swapBuffers() override {
    if (window_ != nullptr) glfwSwapBuffers(window_);
  }

  void framebufferSize(int& width, int& height) override {
    width = height = 0;
    if (window_ != nullptr) glfwGetFramebufferSize(window_, &width, &height);
  }

  bool takeFocusLost() override {
    const bool lost = focusLost_;
    focusLost_ = false;
    return lost;
  }

 private:
  static GlfwWindow& of(GLFWwindow* w) {
    return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  }

  // A portrait window taller than the screen is shrunk to fit, keeping its shape.
  static void fitToScreen(int& width, int& height) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (monitor == nullptr) return;
    int x = 0, y = 0, areaWidth = 0, areaHeight = 0;
    glfwGetMonitorWorkarea(monitor, &x, &y, &areaWidth, &areaHeight);
    if (areaWidth <= 0 || areaHeight <= 0) return;
    const double scale = std::min(1.0, std::min(double(areaWidth) / width, double(areaHeight) / height));
    width = static_cast<int>(width * scale);
    height = static_cast<int>(height * scale);
  }

  static GLFWwindow* createWindow(int width, int height, const std::string& title) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
#ifdef GLFW_SCALE_TO_MONITOR
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
#endif
    GLFWwindow* window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (window == nullptr) {
      // Some drivers give GL ES contexts through EGL only.
      glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
      window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    }
    return window;
  }

  // Window coordinates (y down) to framebuffer pixels (y up).
  Vec2 toFramebuffer(double x, double y) const {
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1;
    const double sy = wh > 0 ? static_cast<double>(fh) / wh : 1;
    return {static_cast<float>(x * sx), static_cast<float>(fh - y * sy)};
  }

  // Where the pointer was when the event being handled happened. Asking the
  // system instead gives where it is now: when a whole drag waits for one
  // poll (a long frame), the press would be read at the drag's end and the
  // swipe would become a tap. Before the first move event the system's
  // answer is all there is.
  Vec2 cursor() const {
    if (cursorKnown_) return cursor_;
    double x = 0, y = 0;
    glfwGetCursorPos(window_, &x, &y);
    return toFramebuffer(x, y);
  }

  static void onFramebufferSize(GLFWwindow*, int width, int height) {
    Screen::setSize(width, height);
  }

  // The content scale is the desktop's pixels per density-independent pixel;
  // it changes when the window moves to a screen of another density.
  static void onContentScale(GLFWwindow*, float xScale, float /*yScale*/) { Screen::setDensity(xScale); }

  static void onMouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    GlfwWindow& self = of(w);
    if (action == GLFW_PRESS && !self.pressed_) {
      self.pressed_ = true;
      Input::injectTouch(kFinger, TouchPhase::Began, self.cursor());
    } else if (action == GLFW_RELEASE && self.pressed_) {
      self.pressed_ = false;
      Input::injectTouch(kFinger, TouchPhase::Ended, self.cursor());
    }
  }

  static void onCursorMove(GLFWwindow* w, double x, double y) {
    GlfwWindow& self = of(w);
    self.cursor_ = self.toFramebuffer(x, y);
    self.cursorKnown_ = true;
    if (self.pressed_) Input::injectTouch(kFinger, TouchPhase::Moved, self.cursor_);
  }

  static void onKey(GLFWwindow*, int key, int /*scancode*/, int action, int /*mods*/) {
    if (action == GLFW_REPEAT) return;
    for (const KeyName& k : kKeys)
      if (k.key == key) Input::injectKey(k.name, action == GLFW_PRESS);
  }

  static void onFocus(GLFWwindow* w, int focused) {
    if (focused) return;
    GlfwWindow& self = of(w);
    self.focusLost_ = true;
    // A drag cut short by the focus change would otherwise never end.
    if (self.pressed_) {
      self.pressed_ = false;
      Input::injectTouch(kFinger, TouchPhase::Canceled, self.cursor());
    }
  }

  GLFWwindow* window_ = nullptr;
  bool initialised_ = false;
  bool pressed_ = false;
  bool focusLost_ = false;
  Vec2 cursor_{0, 0};  // framebuffer pixels, from the latest move event
  bool cursorKnown_ = false;
};

}  // namespace

std::unique_ptr<WindowBackend> makeGlfwWindow() { return std::make_unique<GlfwWindow>(); }

std::unique_ptr<WindowBackend> host::makeWindow() { return makeGlfwWindow(); }

}  // namespace engine
