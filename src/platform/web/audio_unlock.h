// Browsers keep a page's audio suspended until the player touches it.
#pragma once

namespace engine::web {

// Resumes every suspended OpenAL context; call from inside an input event.
void resumeAudio();

}  // namespace engine::web
