// Audio sources and the global pause, over a swappable backend. The default
// backend is headless: it plays nothing and records what it was asked to do.
#include "platform/audio.h"

#include <map>

namespace engine {

namespace {

// Never destroyed, like the backend below (see state()).
std::vector<AudioCall>& recordedCalls() {
  static auto* calls = new std::vector<AudioCall>;
  return *calls;
}

// A headless run may last for hours and play a sound at every wall, so the
// record keeps only the latest calls: when it reaches twice this many, the
// older half goes (one move per that many calls).
constexpr std::size_t kRecentCallsKept = 1024;

void record(std::string what, std::string clip) {
  std::vector<AudioCall>& calls = recordedCalls();
  if (calls.size() >= 2 * kRecentCallsKept)
    calls.erase(calls.begin(), calls.end() - static_cast<std::ptrdiff_t>(kRecentCallsKept));
  calls.push_back({std::move(what), std::move(clip)});
}

// Looped voices play until stopped; a one-shot is over as soon as it starts,
// which is all a run without a sound device needs to know.
class HeadlessAudioBackend : public AudioBackend {
 public:
  int play(const std::string& clip, bool loop, float /*volume*/) override {
    record("play", clip);
    int voice = nextVoice_++;
    voices_[voice] = Voice{clip, loop};
    return voice;
  }
  void stop(int voice) override {
    auto it = voices_.find(voice);
    record("stop", it == voices_.end() ? std::string() : it->second.clip);
    if (it != voices_.end()) voices_.erase(it);
  }
  bool playing(int voice) override {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.loop;
  }
  void setPaused(bool paused) override { record(paused ? "pause" : "resume", {}); }
  // Over as soon as it starts, and nobody stops it: nothing to keep.
  void playInterfaceSound(const std::string& clip, float /*volume*/) override { record("play", clip); }

 private:
  struct Voice {
    std::string clip;
    bool loop;
  };
  std::map<int, Voice> voices_;
  int nextVoice_ = 1;  // 0 means no voice
};

struct AudioState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
  bool paused = false;
};

// Never destroyed: sources owned by scenes may still stop their voices while
// the program's statics are being torn down.
AudioState& state() {
  static AudioState* s = new AudioState;
  return *s;
}

std::vector<ClipDefinition>& clipTable() {
  static auto* clips = new std::vector<ClipDefinition>;
  return *clips;
}

}  // namespace

void registerClip(ClipDefinition clip) {
  for (ClipDefinition& existing : clipTable())
    if (existing.name == clip.name) {
      existing = std::move(clip);
      return;
    }
  clipTable().push_back(std::move(clip));
}

const std::vector<ClipDefinition>& registeredClips() { return clipTable(); }

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Play() {
  Stop();  // playing again restarts the clip
  voice_ = audioBackend().play(clip, loop, volume);
  ++playCount_;
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  audioBackend().stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ != 0 && audioBackend().playing(voice_); }

bool AudioListener::pause() { return state().paused; }

void AudioListener::setPause(bool paused) {
  state().paused = paused;
  audioBackend().setPaused(paused);
}

void setAudioBackend(std::unique_ptr<AudioBackend> backend) {
  AudioState& s = state();
  s.backend = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
  if (s.paused) s.backend->setPaused(true);
}

AudioBackend& audioBackend() { return *state().backend; }

void playInterfaceSound(const std::string& clip, float volume) { audioBackend().playInterfaceSound(clip, volume); }

const std::vector<AudioCall>& headlessAudioCalls() { return recordedCalls(); }

void clearHeadlessAudioCalls() { recordedCalls().clear(); }

}  // namespace engine
