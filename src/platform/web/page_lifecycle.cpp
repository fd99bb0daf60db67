#include "platform/web/page_lifecycle.h"

#include <emscripten.h>

#include "platform/engine.h"

// Called by the page's listeners below; 1 when the page leaves the screen.
extern "C" EMSCRIPTEN_KEEPALIVE void jr_page_paused(int paused) { engine::Engine::applicationPause(paused != 0); }

namespace engine::web {

namespace {

// Closing a tab sends visibilitychange (hidden) and then pagehide; a phone
// going to its home screen may send only the first; a page restored from
// the browser's page cache comes back with pageshow.
EM_JS(void, jr_follow_page_lifecycle, (), {
  function tell(paused) {
    try {
      Module['_jr_page_paused'](paused ? 1 : 0);
    } catch (e) {
      console.warn('jellyrun: the page could not save on leaving the screen: ' + e);
    }
  }
  document.addEventListener('visibilitychange', function () { tell(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function () { tell(true); });
  window.addEventListener('pageshow', function (event) { if (event.persisted) tell(false); });
});

}  // namespace

void followPageLifecycle() { jr_follow_page_lifecycle(); }

}  // namespace engine::web
