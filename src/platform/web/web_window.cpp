// The browser "window": the page's canvas with a WebGL2 context made through
// the html5 API. The page presents each frame when the frame function
// returns, so there is nothing to swap, and the page never closes the game.
//
// The scene is drawn at as many pixels as keep 60 frames a second, up to the
// device's own: a ResolutionGovernor hears every frame's interval and picks
// the scale. Down to one pixel per CSS pixel the canvas itself takes that
// scale; below it the canvas stays at one pixel per CSS pixel, so the
// interface is never blurrier than that, and only the 3D scene is drawn
// smaller and stretched (Screen::sceneScale). A new scale is taken only
// between touches, so that every position of a touch is in one scale.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resolution_governor.h"
#include "platform/web/audio_unlock.h"
#include "platform/web/canvas.h"
#include "platform/web/handheld.h"
#include "platform/web/page_gamepad.h"
#include "platform/web/page_input.h"
#include "platform/web/page_lifecycle.h"
#include "platform/window_backend.h"

namespace engine {

namespace {

// The scene may go down to this many pixels per CSS pixel.
constexpr float kLeastScale = 0.75f;
// From this many device pixels per CSS pixel up, the canvas is not multisampled.
constexpr double kLeastDensityWithoutMultisampling = 2;

// The buffer scale in use, shared with the page's resize callbacks.
double& bufferScale() {
  static double scale = 1;
  return scale;
}

// The canvas takes its part of the governor's scale, the scene the rest.
void takeScale(const ResolutionGovernor& governor) {
  bufferScale() = governor.canvasScale();
  Screen::setSceneScale(governor.sceneScale());
}

EM_BOOL onPageResize(int, const EmscriptenUiEvent*, void*) {
  web::fitCanvasToPage(bufferScale());
  return EM_FALSE;
}

EM_BOOL onRotation(int, const EmscriptenOrientationChangeEvent*, void*) {
  web::fitCanvasToPage(bufferScale());
  return EM_FALSE;
}

class WebWindow final : public WindowBackend {
 public:
  ~WebWindow() override {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
  }

  bool open(int /*width*/, int /*height*/, const std::string& /*title*/, std::string& error) override {
    if (context_ > 0) {
      error = "the canvas is already open";
      return false;
    }
    // A scale held from the page's address (?scale=) is for measuring.
    if (const char* held = std::getenv("JELLYRUN_SCALE")) governor_.hold(std::strtof(held, nullptr));
    // The page decides the size: the canvas fills it.
    takeScale(governor_);
    web::fitCanvasToPage(bufferScale());
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    // Multisampling only where a pixel is large enough for its stair steps
    // to show: at two device pixels per CSS pixel and more a step is half a
    // CSS pixel or less, and multisampling would cost about half the frame.
    // (The interface's edges are smoothed by its own shader either way.) The
    // page asks for the context first, by the same rule (web/index.html).
    attributes.antialias = deviceScale() < kLeastDensityWithoutMultisampling ? EM_TRUE : EM_FALSE;
    // The renderer is plain WebGL 2 and asks for no extension: enabling each
    // one the browser offers (the default) costs the start-up a round trip
    // to the GPU process apiece.
    attributes.enableExtensionsByDefault = EM_FALSE;
    context_ = emscripten_webgl_create_context(web::kCanvas, &attributes);
    if (context_ <= 0) {
      error = "this browser gives no WebGL2 context for the canvas";
      return false;
    }
    emscripten_webgl_make_context_current(context_);
    web::listenToPage();
    web::followPageVisibility();
    web::followPageLifecycle();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onPageResize);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, onRotation);
    return true;
  }

  bool pollEvents() override {
    const double now = emscripten_get_now();
    if (lastFrameMs_ > 0) {
      const float before = governor_.scale();
      if (governor_.addFrame((now - lastFrameMs_) / 1000.0)) logScaleChange(before);
    }
    lastFrameMs_ = now;
    // Page zoom or another screen changes the device's density.
    governor_.setDeviceScale(deviceScale());
    // A new scale waits for a frame with no finger down (the last frame had
    // no touch) and no touch position waiting to be read.
    const bool touchesInFlight = web::takePositionsHandedOut() || !Input::rawTouches().empty();
    if (!touchesInFlight) takeScale(governor_);
    // The events arrived between frames through the callbacks. Some browsers
    // lay the page out again only after a rotation's resize event: look again.
    web::fitCanvasToPage(bufferScale());
    web::sampleGamepads();
    return true;
  }

  void swapBuffers() override {}

  void framebufferSize(int& width, int& height) override {
    width = height = 0;
    emscripten_get_canvas_element_size(web::kCanvas, &width, &height);
  }

  bool takeFocusLost() override { return web::takeFocusLost(); }

  void keepScreenAwake(bool awake) override { web::keepScreenAwake(awake); }

 private:
  // Said on the console, so that a page that looks soft can tell why.
  void logScaleChange(float before) const {
    char line[96];
    std::snprintf(line, sizeof line, "scale %.3g -> %.3g: the frames of the last window took %.1f ms on average",
                  before, governor_.scale(), governor_.windowMean() * 1000);
    Log::info("frames", line);
  }

  static float deviceScale() { return static_cast<float>(emscripten_get_device_pixel_ratio()); }

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  ResolutionGovernor governor_{deviceScale(), kLeastScale};
  double lastFrameMs_ = 0;
};

}  // namespace

std::unique_ptr<WindowBackend> host::makeWindow() { return std::make_unique<WebWindow>(); }

}  // namespace engine
