// The browser "window": the page's canvas with a WebGL2 context made through
// the html5 API. The page presents each frame when the frame function
// returns, so there is nothing to swap, and the page never closes the game.
#include <emscripten/html5.h>

#include "platform/input.h"
#include "platform/web/canvas.h"
#include "platform/web/page_input.h"
#include "platform/window_backend.h"

namespace engine {

namespace {

EM_BOOL onPageResize(int, const EmscriptenUiEvent*, void*) {
  web::fitCanvasToPage();
  return EM_FALSE;
}

EM_BOOL onRotation(int, const EmscriptenOrientationChangeEvent*, void*) {
  web::fitCanvasToPage();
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
    // The page decides the size: the canvas fills it.
    web::fitCanvasToPage();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    context_ = emscripten_webgl_create_context(web::kCanvas, &attributes);
    if (context_ <= 0) {
      error = "this browser gives no WebGL2 context for the canvas";
      return false;
    }
    emscripten_webgl_make_context_current(context_);
    web::listenToPage();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onPageResize);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, onRotation);
    return true;
  }

  bool pollEvents() override {
    // The events arrived between frames through the callbacks. Some browsers
    // lay the page out again only after a rotation's resize event: look again.
    web::fitCanvasToPage();
    return true;
  }

  void swapBuffers() override {}

  void framebufferSize(int& width, int& height) override {
    width = height = 0;
    emscripten_get_canvas_element_size(web::kCanvas, &width, &height);
  }

  bool takeFocusLost() override { return web::takeFocusLost(); }

 private:
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
};

}  // namespace

std::unique_ptr<WindowBackend> makeWebWindow() { return std::make_unique<WebWindow>(); }

}  // namespace engine
