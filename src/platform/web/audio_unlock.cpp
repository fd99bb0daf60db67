// emscripten's OpenAL resumes its AudioContext at the first touchstart,
// mousedown or keydown; iOS Safari only accepts a resume from a touchend, so
// the game's own handlers ask again at both ends of a touch.
#include "platform/web/audio_unlock.h"

#include <emscripten.h>

namespace engine::web {

namespace {

// AL is emscripten's OpenAL state, present whenever the game links OpenAL.
EM_JS(void, jr_resume_audio_contexts, (), {
  try {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
    }
  } catch (e) {
  }
});

}  // namespace

void resumeAudio() { jr_resume_audio_contexts(); }

}  // namespace engine::web
