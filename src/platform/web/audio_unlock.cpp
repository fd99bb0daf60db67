// emscripten's OpenAL resumes its AudioContext at the first touchstart,
// mousedown or keydown; iOS Safari only accepts a resume from a touchend, so
// the game's own handlers ask again at both ends of a touch.
#include "platform/web/audio_unlock.h"

#include <emscripten.h>

namespace engine::web {

namespace {

// AL is emscripten's OpenAL state, present whenever the game links OpenAL.
// iOS reports an "interrupted" context after a call or in the background: it
// resumes like a suspended one.
EM_JS(void, jr_resume_audio_contexts, (), {
  try {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      var state = context && context.audioCtx && context.audioCtx.state;
      if (state === 'suspended' || state === 'interrupted') context.audioCtx.resume().catch(function () {});
    }
  } catch (e) {
  }
});

// Hidden: every context is suspended. Shown again (or back from the page
// cache): resumed. A page never touched stays silent until its first touch.
EM_JS(void, jr_follow_page_visibility, (), {
  function each(action) {
    try {
      if (typeof AL === 'undefined' || !AL.contexts) return;
      for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx) action(context.audioCtx);
      }
    } catch (e) {
    }
  }
  function follow() {
    if (document.visibilityState === 'hidden') {
      each(function (audio) { if (audio.state === 'running') audio.suspend().catch(function () {}); });
    } else if (!navigator.userActivation || navigator.userActivation.hasBeenActive) {
      each(function (audio) {
        if (audio.state === 'suspended' || audio.state === 'interrupted') audio.resume().catch(function () {});
      });
    }
  }
  document.addEventListener('visibilitychange', follow);
  window.addEventListener('pageshow', follow);
});

}  // namespace

void resumeAudio() { jr_resume_audio_contexts(); }

void followPageVisibility() { jr_follow_page_visibility(); }

}  // namespace engine::web
