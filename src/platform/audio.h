// Sound: sources on scene objects play named clips through the audio backend.
// The game registers its clips by name; a backend with a sound device makes
// their samples after it opens, a clip a frame (AudioBackend::prepare), or
// at once when a clip is played before its turn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "behaviour.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a clip and returns a voice id (0 if nothing plays).
  virtual int play(const std::string& clip, bool loop, float volume) = 0;
  virtual void stop(int voice) = 0;
  virtual bool playing(int voice) = 0;
  virtual void setPaused(bool paused) = 0;
  // Starts a clip once on a voice no source owns and the global pause never
  // holds (see playInterfaceSound below).
  virtual void playInterfaceSound(const std::string& clip, float volume) { play(clip, false, volume); }
  // Does a share of the work a backend put off when it opened (making one
  // clip's samples): the program calls it once a frame after its first
  // frame, so that start-up does not wait for sounds nobody hears yet.
  virtual void prepare() {}
};

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o) : ComponentOf(o), clip(o.clip), loop(o.loop), volume(o.volume) {}
  ~AudioSource() override;

  std::string clip;
  bool loop = false;
  float volume = 1;

  void Play();
  void Stop();
  bool isPlaying() const;
  // How many times Play has been called (headless checks).
  int playCount() const { return playCount_; }

 private:
  int voice_ = 0;
  int playCount_ = 0;
};

class AudioListener {
 public:
  static bool pause();
  static void setPause(bool paused);
};

// A clip: 16-bit mono samples at `sampleRate`, made by `generate` only when a
// sound device needs them (a silent run never pays for them).
struct ClipDefinition {
  std::string name;
  int sampleRate = 22050;
  std::function<std::vector<int16_t>()> generate;
};
// Registers a clip under its name (again with the same name: the new one
// counts). Register before the backend opens; it takes the clips it finds.
void registerClip(ClipDefinition clip);
// The registered clips, in the order of their first registration.
const std::vector<ClipDefinition>& registeredClips();

// An interface sound (a control's click): played once and heard to its end
// even when the press that made it pauses the game or loads another scene.
void playInterfaceSound(const std::string& clip, float volume = 1);

// The backend in use; the headless one plays nothing and records the calls.
void setAudioBackend(std::unique_ptr<AudioBackend> backend);
AudioBackend& audioBackend();

// A record of what the headless backend was told (tests): the latest calls,
// oldest first; at least the last 1024 are kept.
struct AudioCall {
  std::string what;  // "play", "stop", "pause", "resume"
  std::string clip;
};
const std::vector<AudioCall>& headlessAudioCalls();
void clearHeadlessAudioCalls();

}  // namespace engine
