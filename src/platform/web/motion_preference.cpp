/*
 * Carries the browser's reduced-motion media query into Motion: the script that
 * followReducedMotion installs once calls the exported C function with 1 or 0.
 */
#include "platform/web/motion_preference.h"

#include <emscripten/emscripten.h>

#include "platform/motion.h"

// Called by the media query's listener.
extern "C" EMSCRIPTEN_KEEPALIVE void jr_set_reduced_motion(int reduced) {
  engine::Motion::setReduced(reduced != 0);
}

namespace engine::web {

void followReducedMotion() {
  static bool following = false;
  if (following) return;
  following = true;
  // The closing tell() reports the setting at start, because a change listener stays silent until
  // it flips.
  EM_ASM({
    var query = matchMedia('(prefers-reduced-motion: reduce)');
    var tell = function() { Module._jr_set_reduced_motion(query.matches ? 1 : 0); };
    if (query.addEventListener) query.addEventListener('change', tell);
    else if (query.addListener) query.addListener(tell);
    tell();
  });
}

}  // namespace engine::web
