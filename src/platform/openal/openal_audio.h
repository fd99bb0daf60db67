// Sound through OpenAL: the registered clips, played on a small pool of
// sources. A pause holds every playing source and resumes exactly those.
#pragma once

#include <memory>
#include <string>

#include "platform/audio.h"

namespace engine {

// Null, with a warning to log, when there is no sound device; the caller then
// keeps the silent backend.
std::unique_ptr<AudioBackend> makeOpenAlAudio(std::string& warning);

}  // namespace engine
