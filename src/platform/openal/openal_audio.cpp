#include "openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <vector>


namespace engine {

namespace {

constexpr int kSources = 16;

class OpenAlAudio final : public AudioBackend {
 public:
  ~OpenAlAudio() override {
    for (Voice& v : voices_) {
      alSourceStop(v.source);
      alDeleteSources(1, &v.source);
    }
    for (Clip& c : clips_)
      if (c.buffer != 0) alDeleteBuffers(1, &c.buffer);
    alcMakeContextCurrent(nullptr);
    if (context_ != nullptr) alcDestroyContext(context_);
    if (device_ != nullptr) alcCloseDevice(device_);
  }

  bool open(std::string& warning) {
    device_ = alcOpenDevice(nullptr);
    if (device_ == nullptr) {
      warning = "no sound device: the game is silent";
      return false;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (context_ == nullptr || !alcMakeContextCurrent(context_)) {
      warning = "the sound device gives no OpenAL context: the game is silent";
      return false;
    }
    // The clips' samples are made later (prepare(), or play()).
    for (const ClipDefinition& definition : registeredClips()) clips_.push_back({definition, 0, false});
    alGetError();   // start the source checks from a clean slate
    for (int i = 0; i < kSources; ++i) {
      Voice v;
      alGenSources(1, &v.source);
      if (alGetError() != AL_NO_ERROR) break;
      // Plain stereo-centred playback: no 3D placement, no distance falloff.
      alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(v.source, AL_POSITION, 0, 0, 0);
      voices_.push_back(v);
    }
    if (voices_.empty() || alGetError() != AL_NO_ERROR) {
      warning = "OpenAL gives no sources: the game is silent";
      return false;
    }
    return true;
  }

  int play(const std::string& clip, bool loop, float volume) override {
    return start(clip, loop, volume, /*interface=*/false);
  }

  void playInterfaceSound(const std::string& clip, float volume) override {
    start(clip, /*loop=*/false, volume, /*interface=*/true);
  }

  void stop(int voice) override {
    if (Voice* v = findVoice(voice)) {
      alSourceStop(v->source);
      v->held = false;
      v->id = 0;
    }
  }

  bool playing(int voice) override {
    Voice* v = findVoice(voice);
    if (v == nullptr) return false;
    const ALint state = stateOf(*v);
    return state == AL_PLAYING || (state == AL_PAUSED && v->held);
  }

  // Registration order: the soundtrack, the longest to make, comes first and
  // is ready long before a run starts.
  void prepare() override {
    for (Clip& c : clips_)
      if (!c.made) {
        make(c);
        return;
      }
  }

  void setPaused(bool paused) override {
    if (paused == paused_) return;
    paused_ = paused;
    sources_.clear();
    for (Voice& v : voices_) {
      if (v.interface) continue;
      const ALint state = stateOf(v);
      if (paused && state == AL_PLAYING) {
        v.held = true;
        sources_.push_back(v.source);
      } else if (!paused && v.held) {
        v.held = false;
        if (state == AL_PAUSED) sources_.push_back(v.source);
      }
    }
    if (sources_.empty()) return;
    if (paused)
      alSourcePausev(static_cast<ALsizei>(sources_.size()), sources_.data());
    else
      alSourcePlayv(static_cast<ALsizei>(sources_.size()), sources_.data());
  }

 private:
  struct Clip {
    ClipDefinition definition;
    ALuint buffer = 0;   // 0: no samples (not made yet, or none to make)
    bool made = false;
  };

  // Makes a clip's samples once; false when it has none.
  static bool make(Clip& c) {
    if (!c.made) {
      c.made = true;
      const ClipDefinition& d = c.definition;
      const std::vector<int16_t> samples = d.generate ? d.generate() : std::vector<int16_t>{};
      if (!samples.empty() && d.sampleRate > 0) {
        alGenBuffers(1, &c.buffer);
        alBufferData(c.buffer, AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), d.sampleRate);
      }
    }
    return c.buffer != 0;
  }
  struct Voice {
    ALuint source = 0;
    int id = 0;           // the voice id of the sound it plays; 0 when free
    bool loop = false;
    bool held = false;    // paused by setPaused(true)
    bool interface = false;  // an interface sound: the pause leaves it playing
  };

  // Starts a clip on a free voice; an interface sound is one the global
  // pause never holds.
  int start(const std::string& clip, bool loop, float volume, bool interface) {
    Clip* c = findClip(clip);
    if (c == nullptr || !make(*c)) return 0;
    Voice* v = freeVoice();
    if (v == nullptr) return 0;
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(c->buffer));
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(v->source, AL_GAIN, std::max(volume, 0.0f));
    alSourcePlay(v->source);
    v->id = nextId_++;
    v->loop = loop;
    v->held = false;
    v->interface = interface;
    // While the game is paused a new sound waits for the resume, as the others do.
    if (paused_ && !interface) {
      alSourcePause(v->source);
      v->held = true;
    }
    return v->id;
  }

  static ALint stateOf(const Voice& v) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state;
  }

  Clip* findClip(const std::string& name) {
    for (Clip& c : clips_)
      if (c.definition.name == name) return &c;
    return nullptr;
  }

  Voice* findVoice(int id) {
    if (id <= 0) return nullptr;
    for (Voice& v : voices_)
      if (v.id == id) return &v;
    return nullptr;
  }

  // A source that has finished; failing that, the oldest one-shot gives way.
  Voice* freeVoice() {
    Voice* oldest = nullptr;
    for (Voice& v : voices_) {
      if (v.interface) continue;
      const ALint state = stateOf(v);
      if (v.id == 0 || ((state == AL_STOPPED || state == AL_INITIAL) && !v.held)) return &v;
      if (!v.loop && (oldest == nullptr || v.id < oldest->id)) oldest = &v;
    }
    return oldest;
  }

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<Clip> clips_;
  std::vector<Voice> voices_;
  std::vector<ALuint> sources_;   // scratch for the pause and resume calls
  int nextId_ = 1;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeOpenAlAudio(std::string& warning) {
  auto audio = std::make_unique<OpenAlAudio>();
  if (!audio->open(warning)) return nullptr;
  return audio;
}

}  // namespace engine
