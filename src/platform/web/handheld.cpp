#include "platform/web/handheld.h"

#include <emscripten.h>

#include "platform/haptics.h"

namespace engine::web {

namespace {

EM_JS(int, jr_can_vibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });

EM_JS(void, jr_vibrate, (int milliseconds), {
  try {
    navigator.vibrate(milliseconds);
  } catch (e) {
  }
});

// The lock lives on the page's side: a browser releases it by itself when
// the page is hidden, and it is asked for again when the page is visible. A
// refused request is asked again after a few seconds, not every frame.
EM_JS(void, jr_keep_screen_awake, (int awake), {
  var wake = Module.jrWake;
  if (!wake) {
    if (!navigator.wakeLock) return;
    wake = Module.jrWake = { wanted: false, lock: null, asking: false, refusedAt: -1e9 };
    wake.apply = function () {
      if (wake.wanted && !wake.lock && !wake.asking && document.visibilityState === 'visible' &&
          performance.now() - wake.refusedAt > 5000) {
        wake.asking = true;
        navigator.wakeLock.request('screen').then(function (lock) {
          wake.asking = false;
          if (!wake.wanted) {
            lock.release();
            return;
          }
          wake.lock = lock;
          lock.addEventListener('release', function () {
            if (wake.lock === lock) wake.lock = null;
          });
        }, function () {
          wake.asking = false;
          wake.refusedAt = performance.now();
        });
      } else if (!wake.wanted && wake.lock) {
        var held = wake.lock;
        wake.lock = null;
        held.release();
      }
    };
    document.addEventListener('visibilitychange', wake.apply);
  }
  wake.wanted = awake !== 0;
  wake.apply();
});

}  // namespace

void useVibration() {
  if (jr_can_vibrate()) Haptics::setMotor([](int milliseconds) { jr_vibrate(milliseconds); });
}

void keepScreenAwake(bool awake) { jr_keep_screen_awake(awake ? 1 : 0); }

}  // namespace engine::web
