// Browsers keep a page's audio suspended until the player touches it.
#pragma once

namespace engine::web {

// Resumes every suspended OpenAL context; call from inside an input event.
void resumeAudio();

// Silences the sound while the page is in the background and resumes it when
// the page comes back (phones suspend or interrupt it; this undoes that).
void followPageVisibility();

}  // namespace engine::web
